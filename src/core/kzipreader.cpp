#include "kzipreader.h"

#include "core/kzipsource.h"

#include <QFile>
#include <QTextCodec>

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
constexpr quint64 kFull32 = 0xffffffff;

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

// minizip would hand out the packed bytes of any other entry, unchecked.
bool isReadable(const unz_file_info64 &info)
{
    return (info.compression_method == kStored || info.compression_method == Z_DEFLATED)
        && !(info.flag & kEncryptedFlag);
}

quint64 recordSize(const unz_file_info64 &info)
{
    return kDirectoryRecordSize + info.size_filename + info.size_file_extra
        + info.size_file_comment;
}

// Where minizip reads the current entry's local header: from where it seeks to, up to the data.
// Nothing where it cannot read that header, and so cannot open the entry at all.
std::optional<Extent> localHeaderOfCurrentEntry(unzFile archive, const KZipSource &source)
{
    // Opened raw, minizip reads the local header and no data. It checks that header just as when
    // it opens the entry to unpack it.
    constexpr int kRaw = 1;
    if (unzOpenCurrentFile2(archive, nullptr, nullptr, kRaw) != UNZ_OK)
        return std::nullopt;
    const Extent localHeader{source.lastSeek(), unzGetCurrentFileZStreamPos64(archive)};
    unzCloseCurrentFile(archive);
    return localHeader;
}

// A full size stands for one in a zip64 field that minizip has not read.
bool hasSizesUnread(const unz_file_info64 &info)
{
    return info.compressed_size == kFull32 || info.uncompressed_size == kFull32;
}

// Where minizip will read the entry with that local header: as far as the packed size that it
// reports, and a data descriptor after that. Nothing where the data does not follow a whole
// header, or the end lies past 64 bits.
std::optional<Extent> placeEntry(const Extent &localHeader, const unz_file_info64 &info)
{
    const auto [header, data] = localHeader;
    const quint64 tail = info.flag & kDataDescriptorFlag ? kDataDescriptorSize : 0;
    if (data < header || data - header < kLocalHeaderSize
        || info.compressed_size > std::numeric_limits<quint64>::max() - data - tail)
        return std::nullopt;
    return Extent{header, data + info.compressed_size + tail};
}

} // namespace

KZipReader::KZipReader(const QString &path)
    : m_source(std::make_unique<KZipSource>(path))
    , m_archive(nullptr, unzClose)
    , m_buffer(kBufferSize, Qt::Uninitialized)
{
    QFile &file = m_source->file();
    if (!file.isOpen())
        return;
    // The source has opened the file; minizip reads it through the source alone.
    zlib_filefunc64_def functions = m_source->functions();
    m_archive.reset(unzOpen2_64(nullptr, &functions));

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

KZipReader::~KZipReader() = default;

std::optional<QString> KZipReader::nextEntry()
{
    // By offset, because unzGoToNextFile stops at the announced count, and some archivers let that
    // overflow its 16 bits.
    unz_file_info64 info{};
    if (m_seen == m_checked.size()
        || !readRecordAt(m_archive.get(), m_nextRecord, info, m_buffer.data()))
        return std::nullopt;
    // The file may have changed since the check, and only what it saw is taken.
    const CheckedEntry &checked = m_checked[m_seen];
    if (checked.name != m_buffer.constData() || checked.packedSize != info.compressed_size
        || checked.size != info.uncompressed_size)
        return std::nullopt;

    ++m_seen;
    m_nextRecord += recordSize(info);
    m_entrySize = info.uncompressed_size;
    m_entryReadable = isReadable(info);
    return decodeName(m_buffer.constData());
}

bool KZipReader::namesFolder(const QString &name)
{
    return name.endsWith('/') || name.endsWith('\\');
}

bool KZipReader::hasEntriesApart()
{
    // Placed as minizip will read them, not as the format says: minizip adds the bytes before the
    // archive to every offset, and the minizip here never takes sizes from zip64 fields. So the
    // records are those that nextEntry walks, the directory begins where minizip reads the first
    // of them, and each entry lies where minizip seeks for its local header, as far as the packed
    // size that it reports. Only the entries whose data the walk reads count: it reads no folder,
    // and it ends at the first other entry that copyEntryTo cannot open.
    unzFile archive = m_archive.get();
    std::vector<Extent> extents;
    std::optional<quint64> directory;
    unz_file_info64 info{};
    m_checkedAll = true;
    for (quint64 record = m_directory; readRecordAt(archive, record, info, m_buffer.data());
         record += recordSize(info)) {
        if (!directory)
            directory = m_source->lastSeek();
        CheckedEntry entry{m_buffer.constData(), info.compressed_size, info.uncompressed_size};
        // Decoding keeps every byte, so only a name that ends in a separator's byte can be a
        // folder's; most are not, and are not decoded here.
        const QByteArray &name = entry.name;
        if ((name.endsWith('/') || name.endsWith('\\')) && namesFolder(decodeName(name))) {
            m_checked.push_back(std::move(entry));
            continue;
        }
        // The walk ends at an entry that it cannot read, whatever its sizes.
        if (isReadable(info) && hasSizesUnread(info))
            return false;
        const std::optional<Extent> localHeader =
            isReadable(info) ? localHeaderOfCurrentEntry(archive, *m_source) : std::nullopt;
        if (!localHeader) {
            m_checkedAll = false;
            break;
        }
        const std::optional<Extent> extent = placeEntry(*localHeader, info);
        if (!extent)
            return false;
        extents.push_back(*extent);
        entry.header = localHeader->begin;
        entry.data = localHeader->end;
        entry.end = extent->end;
        m_checked.push_back(std::move(entry));
    }

    // In this order, two entries that overlap make at least one pair of neighbours that do.
    std::sort(extents.begin(), extents.end(),
              [](const Extent &a, const Extent &b) { return a.begin < b.begin; });
    const auto overlap = [](const Extent &a, const Extent &b) { return a.end > b.begin; };
    return std::adjacent_find(extents.begin(), extents.end(), overlap) == extents.end()
        && (extents.empty() || extents.back().end <= *directory);
}

bool KZipReader::copyEntryTo(QIODevice &output)
{
    unzFile archive = m_archive.get();
    if (m_seen == 0 || !m_entryReadable)
        return false;
    // minizip reads each record twice, and unpacks by the first reading, so what it reads is also
    // kept to the place that the check gave the entry.
    const CheckedEntry &checked = m_checked[m_seen - 1];
    const KZipSource::Fence fence(*m_source, checked.header, checked.end);
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;

    quint64 written = 0;
    int count = 0;
    const bool placed = m_source->lastSeek() == checked.header
        && unzGetCurrentFileZStreamPos64(archive) == checked.data;
    while (placed && (count = unzReadCurrentFile(archive, m_buffer.data(), kBufferSize)) > 0
           && output.write(m_buffer.constData(), count) == count) {
        written += quint64(count);
    }
    // Closing compares the checksum, but only of an entry that has reached its full size.
    return unzCloseCurrentFile(archive) == UNZ_OK && placed && count == 0 && written == m_entrySize;
}
