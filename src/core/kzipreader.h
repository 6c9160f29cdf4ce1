#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KZipSource;
class QIODevice;

// Walks the entries of a zip archive in their order, in constant memory. The check before the walk
// keeps each entry's name and a few numbers. Both read the one file that was opened at the path.
class KZipReader
{
public:
    explicit KZipReader(const QString &path);
    ~KZipReader();

    // False for a file that is no archive, or only the beginning of one.
    bool isValid() const { return m_valid; }

    // False where the data of two entries overlap, or an entry runs into the directory: a directory
    // can name one piece of data many times, and so unpack to far more than the archive holds.
    // Also false where minizip cannot read an entry's sizes, which it does not take from zip64
    // fields. Only the entries up to the first that copyEntryTo cannot open count, and no folder.
    // Call it once, before walking the entries: the walk takes only what it saw.
    bool hasEntriesApart();

    // Moves on to the next entry, at first to the first, and gives its stored name. Nothing at the
    // end of the directory, or where that is damaged, and nothing past the entries that the check
    // took or at one that is no longer as it saw it, as where the file has changed since.
    std::optional<QString> nextEntry();
    bool hasSeenAllEntries() const
    {
        return m_checkedAll && m_seen == m_checked.size() && m_seen >= m_announced;
    }

    // Writes that entry's content. False unless all of it was written and its checksum is right,
    // and unless it lay where the check placed it.
    bool copyEntryTo(QIODevice &output);

    // Whether a stored name is that of a folder, whose entry is never read.
    static bool namesFolder(const QString &name);

private:
    // An entry as the check saw it: its local header lies from where minizip seeks for it up to its
    // data, and that ends before end. The places are 0 for a folder, which the walk does not read.
    struct CheckedEntry
    {
        QByteArray name;
        quint64 packedSize = 0;
        quint64 size = 0;
        quint64 header = 0;
        quint64 data = 0;
        quint64 end = 0;
    };

    // Before the archive, which reads through it until it is closed.
    std::unique_ptr<KZipSource> m_source;
    std::unique_ptr<void, int (*)(void *)> m_archive;
    bool m_valid = false;
    quint64 m_announced = 0;
    quint64 m_directory = 0;
    // Those that the walk may take, in their order, and whether they are all that the directory
    // holds.
    std::vector<CheckedEntry> m_checked;
    bool m_checkedAll = false;
    quint64 m_seen = 0;
    quint64 m_nextRecord = 0;
    quint64 m_entrySize = 0;
    bool m_entryReadable = false;
    QByteArray m_buffer;
};
