#pragma once

#include <tlxlite/core/kbackgroundwork.h>

#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <optional>

// Copies a file, a chunk on each turn of the event loop. The target appears whole or not at all,
// and destroying the transfer stops it.
class DriveTransfer
{
public:
    DriveTransfer(const QString &source, const QString &target);

    QString source() const { return m_source.fileName(); }
    QString target() const { return m_target.fileName(); }
    qint64 size() const { return m_size; }
    int percent() const;

    bool isRunning() const { return m_work.has_value(); }
    // Empty unless the transfer has failed.
    QString error() const { return m_error; }

private:
    void copyChunk();
    void end(const QString &error);

    QFile m_source;
    QSaveFile m_target;
    qint64 m_size;
    QString m_error;
    QTimer m_turns;
    std::optional<KBackgroundWork> m_work;
};
