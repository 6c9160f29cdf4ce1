#include "overlappingzips.h"

#include "suite/zipwriter.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr int kLocalHeaderSize = 30;
constexpr int kEndRecordSize = 22;
constexpr quint16 kDataDescriptorFlag = 8;

// Offsets of the fields that are read or changed here.
constexpr int kLocalCompressedSize = 18;
constexpr int kLocalUnpackedSize = 22;
constexpr int kLocalNameLength = 26;
constexpr int kLocalExtraLength = 28;
constexpr int kRecordCompressedSize = 20;
constexpr int kRecordUnpackedSize = 24;
constexpr int kRecordNameLength = 28;
constexpr int kRecordExtraLength = 30;
constexpr int kRecordCommentLength = 32;
constexpr int kRecordLocalHeader = 42;
constexpr int kRecordSize = 46;
constexpr int kEndEntriesOnDisk = 8;
constexpr int kEndEntries = 10;
constexpr int kEndDirectorySize = 12;
constexpr int kEndDirectoryOffset = 16;

template<typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

template<typename T>
T fieldAt(const QByteArray &archive, int offset)
{
    return qFromLittleEndian<T>(archive.constData() + offset);
}

template<typename T>
void setField(QByteArray &archive, int offset, T value)
{
    archive.replace(offset, sizeof(T), littleEndian(value));
}

// Of an archive that zipOf wrote: no comment, and so the end record last.
int endRecordOf(const QByteArray &archive)
{
    return archive.size() - kEndRecordSize;
}

int directoryOf(const QByteArray &archive)
{
    return int(fieldAt<quint32>(archive, endRecordOf(archive) + kEndDirectoryOffset));
}

// Deflate reads what it is given through a pointer that is not const.
QByteArray rawDeflated(QByteArray data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(int(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

quint32 crcOf(const QByteArray &data)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

} // namespace

QByteArray zipSharingOneEntry(int names, int megabytes)
{
    const auto nameOf = [](int i) { return "font" + QByteArray::number(1000 + i) + ".ttf"; };
    const QByteArray single =
        zipOf({{nameOf(0), QByteArray(1 << 20, 0), ZipEntry::Deflated, megabytes}});
    const int directory = directoryOf(single);
    const int end = endRecordOf(single);
    const QByteArray record = single.mid(directory, end - directory);

    QByteArray archive = single.left(end);
    for (int i = 1; i < names; ++i)
        archive += QByteArray(record).replace(nameOf(0), nameOf(i));
    QByteArray endRecord = single.mid(end);
    setField(endRecord, kEndEntriesOnDisk, quint16(names));
    setField(endRecord, kEndEntries, quint16(names));
    setField(endRecord, kEndDirectorySize, quint32(names * record.size()));
    return archive + endRecord;
}

QByteArray zipRunningIntoItsDirectory()
{
    QByteArray archive = zipOf({{"face.ttf", "glyphs"}});
    const int directory = directoryOf(archive);
    const int data = kLocalHeaderSize + fieldAt<quint16>(archive, kLocalNameLength)
        + fieldAt<quint16>(archive, kLocalExtraLength);
    // Over the signature of the directory's first record.
    const quint32 size = quint32(directory + 4 - data);
    setField(archive, kLocalCompressedSize, size);
    setField(archive, directory + kRecordCompressedSize, size);
    return archive;
}

QByteArray zipWithDataDescriptors(const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    constexpr quint16 kVersion = 20;
    constexpr quint16 kStored = 0;
    const QByteArray flagAndMethod = littleEndian(kDataDescriptorFlag) + littleEndian(kStored);

    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, content] : entries) {
        const auto crc = quint32(
            crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
        const QByteArray sizes = littleEndian(quint32(content.size())).repeated(2);
        const QByteArray nameLength = littleEndian(quint16(name.size()));
        // Time and date stay zero, and so do the local header's checksum and sizes.
        directory += "PK\1\2" + littleEndian(kVersion) + littleEndian(kVersion) + flagAndMethod
            + QByteArray(4, 0) + littleEndian(crc) + sizes + nameLength + QByteArray(12, 0)
            + littleEndian(quint32(archive.size())) + name;
        archive += "PK\3\4" + littleEndian(kVersion) + flagAndMethod + QByteArray(16, 0)
            + nameLength + QByteArray(2, 0) + name + content + littleEndian(crc) + sizes;
    }
    const QByteArray count = littleEndian(quint16(entries.size()));
    return archive + directory + "PK\5\6" + QByteArray(4, 0) + count + count
        + littleEndian(quint32(directory.size())) + littleEndian(quint32(archive.size()))
        + QByteArray(2, 0);
}

QByteArray zipWithWideFields(const QList<std::pair<QByteArray, QByteArray>> &entries,
                             WideFields wide)
{
    constexpr quint16 kVersion = 45;
    constexpr quint16 kWideId = 1;
    const QByteArray full = littleEndian(quint32(0xffffffff));
    const bool all = wide != WideFields::UnpackedSize;

    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, content] : entries) {
        const auto crc = quint32(
            crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
        const QByteArray size = littleEndian(quint32(content.size()));
        const QByteArray nameLength = littleEndian(quint16(name.size()));
        const auto offset = quint32(wide == WideFields::AllOfTheFirstEntry ? 0 : archive.size());
        // In the order of the record: unpacked size, packed size, offset.
        const QByteArray fields = all
            ? littleEndian(quint64(content.size())).repeated(2) + littleEndian(quint64(offset))
            : littleEndian(quint64(content.size()));
        const QByteArray extra =
            littleEndian(kWideId) + littleEndian(quint16(fields.size())) + fields;
        // Flags, method, time and date stay zero: stored, and no descriptor.
        directory += "PK\1\2" + littleEndian(kVersion) + littleEndian(kVersion) + QByteArray(8, 0)
            + littleEndian(crc) + (all ? full : size) + full + nameLength
            + littleEndian(quint16(extra.size())) + QByteArray(10, 0)
            + (all ? full : littleEndian(offset)) + name + extra;
        // zip -fz leaves both sizes of the local header full.
        archive += "PK\3\4" + littleEndian(kVersion) + QByteArray(8, 0) + littleEndian(crc)
            + (all ? size : full).repeated(2) + nameLength + QByteArray(2, 0) + name + content;
    }
    const QByteArray count = littleEndian(quint16(entries.size()));
    return archive + directory + "PK\5\6" + QByteArray(4, 0) + count + count
        + littleEndian(quint32(directory.size())) + littleEndian(quint32(archive.size()))
        + QByteArray(2, 0);
}

QByteArray zipQuotingOneKernel(int names, int megabytes, Zip64Size form)
{
    constexpr quint16 kVersion = 45;
    constexpr quint16 kDeflated = 8;
    constexpr quint32 kFull = 0xffffffff;
    constexpr int kStoredBlockHeaderSize = 5;
    const QByteArray kernelContent(megabytes << 20, 0);
    const QByteArray kernel = rawDeflated(kernelContent);
    const QByteArray head =
        littleEndian(kVersion) + QByteArray(2, 0) + littleEndian(kDeflated) + QByteArray(4, 0);

    // From the last entry back, since each header holds the checksum of all that follows it.
    struct Entry
    {
        QByteArray name;
        QByteArray header;
        quint32 crc = 0;
        quint32 size = 0;
        quint64 packed = 0;
    };
    QList<Entry> entries;
    for (int i = names - 1; i >= 0; --i) {
        Entry entry;
        entry.name = "font" + QByteArray::number(1000 + i) + ".ttf";
        if (entries.isEmpty()) {
            entry.crc = crcOf(kernelContent);
            entry.size = quint32(kernelContent.size());
            entry.packed = quint64(kernel.size());
        } else {
            const Entry &next = entries.first();
            entry.crc = quint32(crc32_combine(crcOf(next.header), next.crc, next.size));
            entry.size = quint32(next.header.size()) + next.size;
            entry.packed = kStoredBlockHeaderSize;
        }
        entry.header = "PK\3\4" + head + littleEndian(entry.crc) + littleEndian(kFull)
            + littleEndian(entry.size) + littleEndian(quint16(entry.name.size())) + QByteArray(2, 0)
            + entry.name;
        entries.prepend(entry);
    }

    QByteArray archive;
    QByteArray directory;
    for (int i = 0; i < names; ++i) {
        const Entry &entry = entries.at(i);
        const QByteArray sizeField =
            littleEndian(quint16(1)) + littleEndian(quint16(8)) + littleEndian(entry.packed);
        const QByteArray extra = form == Zip64Size::Alone
            ? sizeField
            : littleEndian(quint16(1)) + QByteArray(2, 0) + sizeField;
        directory += "PK\1\2" + littleEndian(kVersion) + head + littleEndian(entry.crc)
            + littleEndian(kFull) + littleEndian(entry.size)
            + littleEndian(quint16(entry.name.size())) + littleEndian(quint16(extra.size()))
            + QByteArray(10, 0) + littleEndian(quint32(archive.size())) + entry.name + extra;
        archive += entry.header;
        if (i + 1 < names) {
            const auto quoted = quint16(entries.at(i + 1).header.size());
            archive += QByteArray(1, 0) + littleEndian(quoted) + littleEndian(quint16(~quoted));
        }
    }
    // minizip reads whole blocks of 16 KiB, and fails where the file ends inside one.
    archive += kernel + QByteArray(16 * 1024, 0);

    const QByteArray count = littleEndian(quint16(names));
    return archive + directory + "PK\5\6" + QByteArray(4, 0) + count + count
        + littleEndian(quint32(directory.size())) + littleEndian(quint32(archive.size()))
        + QByteArray(2, 0);
}

QByteArray programStub()
{
    return QByteArray("MZ").leftJustified(4096, 0);
}

QByteArray withZip64End(const QByteArray &archive, EndRecord form)
{
    constexpr quint16 kVersion = 45;
    constexpr quint64 kRecordSizeAfterIt = 44;
    const int end = endRecordOf(archive);
    const auto entries = fieldAt<quint16>(archive, end + kEndEntries);
    const auto size = fieldAt<quint32>(archive, end + kEndDirectorySize);
    const auto offset = fieldAt<quint32>(archive, end + kEndDirectoryOffset);

    const QByteArray record = "PK\6\6" + littleEndian(kRecordSizeAfterIt)
        + littleEndian(kVersion).repeated(2) + QByteArray(8, 0)
        + littleEndian(quint64(entries)).repeated(2) + littleEndian(quint64(size))
        + littleEndian(quint64(offset));
    // On the only disk, at the offset from where this archive begins: what is put before it later
    // is not counted.
    const QByteArray locator =
        "PK\6\7" + QByteArray(4, 0) + littleEndian(quint64(end)) + littleEndian(quint32(1));
    const QByteArray fields = form == EndRecord::Full
        ? QByteArray(12, char(0xff))
        : littleEndian(entries).repeated(2) + littleEndian(size) + littleEndian(offset);
    return archive.left(end) + record + locator + "PK\5\6" + QByteArray(4, 0) + fields
        + QByteArray(2, 0);
}

int directoryRecordOf(const QByteArray &archive, int entry)
{
    int record = directoryOf(archive);
    for (int i = 0; i < entry; ++i) {
        record += kRecordSize + fieldAt<quint16>(archive, record + kRecordNameLength)
            + fieldAt<quint16>(archive, record + kRecordExtraLength)
            + fieldAt<quint16>(archive, record + kRecordCommentLength);
    }
    return record;
}

QByteArray withSizesOfZip64(QByteArray archive, int entry, Zip64Field field)
{
    constexpr quint32 kFull = 0xffffffff;
    const int record = directoryRecordOf(archive, entry);
    const auto header = int(fieldAt<quint32>(archive, record + kRecordLocalHeader));
    const auto unpacked = fieldAt<quint32>(archive, record + kRecordUnpackedSize);
    const auto packed = fieldAt<quint32>(archive, record + kRecordCompressedSize);
    for (const int size : {kLocalCompressedSize, kLocalUnpackedSize})
        setField(archive, header + size, kFull);
    for (const int size : {kRecordCompressedSize, kRecordUnpackedSize})
        setField(archive, record + size, kFull);
    if (field == Zip64Field::None)
        return archive;

    // Right after the name, in the order of the record.
    constexpr quint16 kWideId = 1;
    const QByteArray fields = littleEndian(quint64(unpacked)) + littleEndian(quint64(packed));
    const QByteArray extra = littleEndian(kWideId) + littleEndian(quint16(fields.size())) + fields;
    const int extraLength = fieldAt<quint16>(archive, record + kRecordExtraLength);
    setField(archive, record + kRecordExtraLength, quint16(extraLength + extra.size()));
    archive.insert(record + kRecordSize + fieldAt<quint16>(archive, record + kRecordNameLength),
                   extra);
    const int end = endRecordOf(archive);
    setField(archive, end + kEndDirectorySize,
             quint32(fieldAt<quint32>(archive, end + kEndDirectorySize) + quint32(extra.size())));
    return archive;
}
