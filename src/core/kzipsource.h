#pragma once

#include <QFile>

#include <array>
#include <limits>
#include <minizip/ioapi.h>

// An archive's file as minizip reads it.
//
// minizip reads a record a few bytes at a time and seeks for each one, back and forth between the
// directory and the entries, so two blocks of the file are kept here, one for each place. It also
// tells where minizip sought to last from the start of the file: that is how it reaches each
// directory record and local header, with whatever it adds for bytes before the archive.
class KZipSource
{
public:
    // Opens the file at once, where the path leads to a regular file.
    explicit KZipSource(const QString &path);
    Q_DISABLE_COPY_MOVE(KZipSource)

    // For unzOpen2_64. The archive that it opens reads through this source until it is closed.
    zlib_filefunc64_def functions();

    // The file itself, open where the path led to a regular file. Reads of it pass by the blocks.
    QFile &file() { return m_file; }

    quint64 lastSeek() const { return m_lastSeek; }

    // While it lives, reads give nothing outside [begin, end).
    class Fence
    {
    public:
        Fence(KZipSource &source, quint64 begin, quint64 end);
        ~Fence();
        Q_DISABLE_COPY_MOVE(Fence)

    private:
        KZipSource &m_source;
    };

private:
    struct Block
    {
        qint64 start = 0;
        QByteArray bytes;

        bool holds(qint64 position) const
        {
            return position >= start && position - start < bytes.size();
        }
    };

    uLong read(char *to, uLong size);
    long seek(ZPOS64_T offset, int origin);
    // Makes the block that holds the position the current one, reading the other one anew when
    // neither does. False at the end of the file or on an error.
    bool moveTo(qint64 position);

    QFile m_file;
    qint64 m_position = 0;
    quint64 m_lastSeek = 0;
    std::array<Block, 2> m_blocks;
    // Of the current block, for the many short reads.
    const char *m_window = nullptr;
    qint64 m_windowStart = 0;
    qint64 m_windowSize = 0;
    int m_current = 0;
    quint64 m_fenceBegin = 0;
    quint64 m_fenceEnd = std::numeric_limits<quint64>::max();
};
