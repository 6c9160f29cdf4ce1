/*
 * Writes zip archives with minizip, entry by entry, to a path or by way of a temporary file into
 * memory.
 */
#include "zipwriter.h"

#include "files.h"

#include <QTemporaryFile>

#include <limits>
#include <minizip/zip.h>
#include <sys/stat.h>

namespace {

// The upper half of an entry's attributes is then its file mode.
constexpr uLong kMadeOnUnix = 3 << 8;
constexpr int kModeShift = 16;

bool addEntry(zipFile archive, const ZipEntry &entry)
{
    const uLong type = entry.form == ZipEntry::SymbolicLink ? S_IFLNK : 0;
    zip_fileinfo info{};
    // A symbolic link gets the octal mode 120700, other entries 700 with no file type.
    info.external_fa = (type | S_IRWXU) << kModeShift;

    // Only Deflated entries are compressed. A link's content is its target, stored as plain bytes.
    const int method = entry.form == ZipEntry::Deflated ? Z_DEFLATED : 0;
    // Sizes from 4294967295 up do not fit the plain 32-bit fields. A content of 1 MiB repeated
    // 4096 times makes 4294967296 and needs Zip64. The product is taken in 64 bits so that it
    // cannot wrap at that size.
    const bool needsZip64 =
        qint64(entry.content.size()) * entry.repeats >= std::numeric_limits<quint32>::max();
    int result = zipOpenNewFileInZip4_64(
        archive, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, method, Z_BEST_SPEED, 0,
        -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0, needsZip64);
    for (int i = 0; i < entry.repeats && result == ZIP_OK; ++i)
        result = zipWriteInFileInZip(archive, entry.content, uInt(entry.content.size()));
    return result == ZIP_OK && zipCloseFileInZip(archive) == ZIP_OK;
}

} // namespace

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;

    const bool added = std::all_of(entries.begin(), entries.end(),
                                   [&](const ZipEntry &entry) { return addEntry(archive, entry); });
    // Closing comes first in the condition, so that the archive is released even when an entry has
    // failed.
    return zipClose(archive, nullptr) == ZIP_OK && added;
}

QByteArray zipOf(const QList<ZipEntry> &entries)
{
    QTemporaryFile file;
    if (!file.open() || !writeZip(file.fileName(), entries))
        qFatal("cannot write a temporary archive");
    // Read before the temporary file goes out of scope, which deletes it.
    return readFile(file.fileName());
}
