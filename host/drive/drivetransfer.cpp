/*
 * Copies a file in steps driven by a timer, so the event loop keeps running in between. The
 * constructor opens both files and starts the timer, copyChunk moves one chunk per turn, and end
 * closes every path, whether it failed or succeeded. m_work is set only while copying, which is
 * what isRunning reports.
 */
#include "drivetransfer.h"

#include <QDir>
#include <QFileInfo>

constexpr qint64 kChunkSize = 256 * 1024;
constexpr int kWhole = 100;

DriveTransfer::DriveTransfer(const QString &source, const QString &target)
    : m_source(source)
    , m_target(target)
    , m_size(m_source.size())
{
    if (!m_source.open(QIODevice::ReadOnly)) {
        end(m_source.errorString());
        return;
    }
    QFileInfo(target).absoluteDir().mkpath(".");
    if (!m_target.open(QIODevice::WriteOnly)) {
        end(m_target.errorString());
        return;
    }

    // A failure to open returns before this point, so such a transfer has an error and has never
    // run.
    m_work.emplace();
    // The callback holds this, so the object must stay at its address.
    m_turns.callOnTimeout([this] { copyChunk(); });
    m_turns.start();
}

int DriveTransfer::percent() const
{
    if (isRunning())
        return int(kWhole * m_source.pos() / std::max<qint64>(m_size, 1));
    return m_error.isEmpty() ? kWhole : 0;
}

void DriveTransfer::copyChunk()
{
    const QByteArray chunk = m_source.read(kChunkSize);
    // A failed read comes first, or its short chunk could pass for the end of the file. An empty
    // source writes nothing, is at its end at once and commits an empty target.
    if (m_source.error() != QFile::NoError)
        end(m_source.errorString());
    else if (m_target.write(chunk) != chunk.size())
        end(m_target.errorString());
    else if (m_source.atEnd())
        end(m_target.commit() ? QString() : m_target.errorString());
}

void DriveTransfer::end(const QString &error)
{
    m_error = error;
    m_turns.stop();
    m_source.close();
    m_work.reset();
}
