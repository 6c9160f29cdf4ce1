#include "kzipreader.h"

#include <QFile>
#include <QTextCodec>

#include <minizip/unzip.h>

namespace {

// Also holds the longest name that the format allows.
constexpr int kBufferSize = 256 * 1024;

constexpr uLong kStored = 0;
constexpr uLong kEncryptedFlag = 1;

constexpr char kEntrySignature[] = "PK\3\4";
constexpr char kDirectorySignature[] = "PK\1\2";
constexpr char kEndSignature[] = "PK\5\6";
// Without the names, extra fields and comments that follow them.
constexpr int kDirectoryRecordSize = 46;
constexpr int kEndRecordSize = 22;

QByteArray readAt(QFile &file, qint64 offset, int size)
{
    return offset >= 0 && file.seek(offset) ? file.read(size) : QByteArray();
}

// An end record that counts nothing and points nowhere. minizip refuses to open these.
bool isEmptyArchive(QFile &file)
{
    const QByteArray record = readAt(file, 0, kEndRecordSize);
    const QByteArray upToCommentSize =
        QByteArray(kEndSignature).leftJustified(kEndRecordSize - 2, 0);
    return record.size() == kEndRecordSize && record.startsWith(upToCommentSize);
}

// minizip opens two kinds of cut-off archive. It fills up half an end record with zeros, and
// without any it takes that of an archive stored inside, whose directory is not where it says it
// is.
bool isCutOff(QFile &file, qint64 directory)
{
    const auto hasAt = [&](qint64 offset, const QByteArray &signature) {
        return readAt(file, offset, signature.size()) == signature;
    };
    return readAt(file, file.size() - kEndRecordSize + 1, kEndRecordSize).contains(kEndSignature)
        || (hasAt(0, kEntrySignature) && !hasAt(directory, kDirectorySignature));
}

// Older archivers write names in their system's code page. Decoding must lose nothing, or two
// entries could end in one file.
QString decodeName(const QByteArray &bytes)
{
    static const QTextCodec *const codecs[] = {QTextCodec::codecForName("UTF-8"),
                                               QTextCodec::codecForName("GB18030")};
    for (const QTextCodec *codec : codecs) {
        const QString name = codec ? codec->toUnicode(bytes) : QString();
        if (codec && codec->fromUnicode(name) == bytes)
            return name;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

KZipReader::KZipReader(const QString &path)
    : m_archive(unzOpen64(QFile::encodeName(path).constData()), unzClose)
    , m_buffer(kBufferSize, Qt::Uninitialized)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;

    unz_global_info64 info{};
    if (!m_archive) {
        m_valid = isEmptyArchive(file);
    } else if (unzGetGlobalInfo64(m_archive.get(), &info) == UNZ_OK) {
        m_announced = info.number_entry;
        m_nextRecord = unzGetOffset64(m_archive.get());
        m_valid = !isCutOff(file, qint64(m_nextRecord));
    }
}

std::optional<QString> KZipReader::nextEntry()
{
    // By offset, because unzGoToNextFile stops at the announced count, and some archivers let that
    // overflow its 16 bits.
    unzFile archive = m_archive.get();
    unz_file_info64 info{};
    const bool found = archive && unzSetOffset64(archive, m_nextRecord) == UNZ_OK
        && unzGetCurrentFileInfo64(archive, &info, m_buffer.data(), kBufferSize, nullptr, 0,
                                   nullptr, 0)
            == UNZ_OK;
    if (!found)
        return std::nullopt;

    ++m_seen;
    m_nextRecord +=
        kDirectoryRecordSize + info.size_filename + info.size_file_extra + info.size_file_comment;
    m_entrySize = info.uncompressed_size;
    // minizip would hand out the packed bytes of any other entry, unchecked.
    m_entryReadable = (info.compression_method == kStored || info.compression_method == Z_DEFLATED)
        && !(info.flag & kEncryptedFlag);
    return decodeName(m_buffer.constData());
}

bool KZipReader::copyEntryTo(QIODevice &output)
{
    unzFile archive = m_archive.get();
    if (!m_entryReadable || unzOpenCurrentFile(archive) != UNZ_OK)
        return false;

    quint64 written = 0;
    int count = 0;
    while ((count = unzReadCurrentFile(archive, m_buffer.data(), kBufferSize)) > 0
           && output.write(m_buffer.constData(), count) == count) {
        written += quint64(count);
    }
    // Closing compares the checksum, but only of an entry that has reached its full size.
    return unzCloseCurrentFile(archive) == UNZ_OK && count == 0 && written == m_entrySize;
}
