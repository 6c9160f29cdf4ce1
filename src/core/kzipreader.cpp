#include "kzipreader.h"

#include <QFile>
#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <minizip/unzip.h>
#include <vector>

namespace {

// Also holds the longest name that the format allows.
constexpr int kBufferSize = 256 * 1024;

constexpr uLong kStored = 0;
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kDataDescriptorFlag = 8;

constexpr char kEntrySignature[] = "PK\3\4";
constexpr char kDirectorySignature[] = "PK\1\2";
constexpr char kEndSignature[] = "PK\5\6";
// Without the names, extra fields and comments that follow them.
constexpr int kDirectoryRecordSize = 46;
constexpr int kEndRecordSize = 22;
constexpr int kLocalHeaderSize = 30;
// Its smallest form: the checksum and both sizes, without the signature that may come first.
constexpr int kDataDescriptorSize = 12;
constexpr quint32 kFull32 = 0xffffffff;
constexpr quint16 kZip64ExtraId = 1;

// Offsets of the fields read here, in a directory record and in a local header.
constexpr int kRecordFlags = 8;
constexpr int kRecordPackedSize = 20;
constexpr int kRecordUnpackedSize = 24;
constexpr int kRecordNameSize = 28;
constexpr int kRecordExtraSize = 30;
constexpr int kRecordCommentSize = 32;
constexpr int kRecordLocalHeader = 42;
constexpr int kLocalNameSize = 26;
constexpr int kLocalExtraSize = 28;

// Where an entry lies in the file, from its local header to the end of its data.
struct Extent
{
    quint64 begin = 0;
    quint64 end = 0;
};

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

bool readRecordAt(unzFile archive, quint64 offset, unz_file_info64 &info, char *name)
{
    return archive && unzSetOffset64(archive, offset) == UNZ_OK
        && unzGetCurrentFileInfo64(archive, &info, name, kBufferSize, nullptr, 0, nullptr, 0)
        == UNZ_OK;
}

quint64 recordSize(const unz_file_info64 &info)
{
    return kDirectoryRecordSize + info.size_filename + info.size_file_extra
        + info.size_file_comment;
}

template<typename T>
T littleEndianAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Where a directory record places its entry's data.
struct Placement
{
    quint64 localHeader = 0;
    quint64 packedSize = 0;
    bool hasDescriptor = false;
};

// Sizes and offsets that do not fit 32 bits stand in the extra field, in the order of the record,
// each only where its own field is full.
Placement placementOf(const QByteArray &record, const QByteArray &extra)
{
    Placement placement{littleEndianAt<quint32>(record, kRecordLocalHeader),
                        littleEndianAt<quint32>(record, kRecordPackedSize),
                        bool(littleEndianAt<quint16>(record, kRecordFlags) & kDataDescriptorFlag)};
    const bool wideUnpacked = littleEndianAt<quint32>(record, kRecordUnpackedSize) == kFull32;
    for (int at = 0; at + 4 <= extra.size();) {
        const int size = littleEndianAt<quint16>(extra, at + 2);
        if (littleEndianAt<quint16>(extra, at) == kZip64ExtraId) {
            const QByteArray fields = extra.mid(at + 4, size);
            int field = wideUnpacked ? 8 : 0;
            for (quint64 *wide : {&placement.packedSize, &placement.localHeader}) {
                if (*wide == kFull32 && field + 8 <= fields.size()) {
                    *wide = littleEndianAt<quint64>(fields, field);
                    field += 8;
                }
            }
        }
        at += 4 + size;
    }
    return placement;
}

// The records one after another, as nextEntry walks them, read in one pass: minizip would seek for
// every field.
std::vector<Placement> readPlacements(QFile &file, quint64 directory)
{
    std::vector<Placement> placements;
    if (!file.seek(qint64(directory)))
        return placements;
    for (;;) {
        const QByteArray record = file.read(kDirectoryRecordSize);
        if (record.size() < kDirectoryRecordSize || !record.startsWith(kDirectorySignature))
            return placements;
        const int nameSize = littleEndianAt<quint16>(record, kRecordNameSize);
        const int extraSize = littleEndianAt<quint16>(record, kRecordExtraSize);
        // Read, not skipped: a seek would cost a call to the system.
        const QByteArray rest =
            file.read(nameSize + extraSize + littleEndianAt<quint16>(record, kRecordCommentSize));
        placements.push_back(placementOf(record, rest.mid(nameSize, extraSize)));
    }
}

// From the local header to the end of the data. Nothing where there is no local header, or the end
// lies past 64 bits.
std::optional<Extent> extentOf(QFile &file, const Placement &placement)
{
    const QByteArray header = readAt(file, qint64(placement.localHeader), kLocalHeaderSize);
    if (header.size() < kLocalHeaderSize || !header.startsWith(kEntrySignature))
        return std::nullopt;

    const quint64 overhead = kLocalHeaderSize + littleEndianAt<quint16>(header, kLocalNameSize)
        + littleEndianAt<quint16>(header, kLocalExtraSize)
        + (placement.hasDescriptor ? kDataDescriptorSize : 0);
    const quint64 room = std::numeric_limits<quint64>::max() - placement.localHeader - overhead;
    if (placement.packedSize > room)
        return std::nullopt;
    return Extent{placement.localHeader, placement.localHeader + overhead + placement.packedSize};
}

} // namespace

KZipReader::KZipReader(const QString &path)
    : m_path(path)
    , m_archive(unzOpen64(QFile::encodeName(path).constData()), unzClose)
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
        m_directory = unzGetOffset64(m_archive.get());
        m_nextRecord = m_directory;
        m_valid = !isCutOff(file, qint64(m_directory));
    }
}

std::optional<QString> KZipReader::nextEntry()
{
    // By offset, because unzGoToNextFile stops at the announced count, and some archivers let that
    // overflow its 16 bits.
    unz_file_info64 info{};
    if (!readRecordAt(m_archive.get(), m_nextRecord, info, m_buffer.data()))
        return std::nullopt;

    ++m_seen;
    m_nextRecord += recordSize(info);
    m_entrySize = info.uncompressed_size;
    // minizip would hand out the packed bytes of any other entry, unchecked.
    m_entryReadable = (info.compression_method == kStored || info.compression_method == Z_DEFLATED)
        && !(info.flag & kEncryptedFlag);
    return decodeName(m_buffer.constData());
}

bool KZipReader::hasEntriesApart() const
{
    QFile directory(m_path);
    // Unbuffered, because each local header is a short read somewhere else.
    QFile headers(m_path);
    if (!directory.open(QIODevice::ReadOnly)
        || !headers.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;

    std::vector<Extent> extents;
    for (const Placement &placement : readPlacements(directory, m_directory)) {
        const std::optional<Extent> extent = extentOf(headers, placement);
        if (!extent)
            return false;
        extents.push_back(*extent);
    }

    // In this order, two entries that overlap make at least one pair of neighbours that do.
    std::sort(extents.begin(), extents.end(),
              [](const Extent &a, const Extent &b) { return a.begin < b.begin; });
    const auto overlap = [](const Extent &a, const Extent &b) { return a.end > b.begin; };
    return std::adjacent_find(extents.begin(), extents.end(), overlap) == extents.end()
        && (extents.empty() || extents.back().end <= m_directory);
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
