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
constexpr int kLocalNameLength = 26;
constexpr int kLocalExtraLength = 28;
constexpr int kRecordCompressedSize = 20;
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
                             bool sharedData)
{
    constexpr quint16 kVersion = 45;
    constexpr quint16 kWideId = 1;
    constexpr quint32 kFull = 0xffffffff;
    const QByteArray wide = littleEndian(kFull).repeated(2);

    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, content] : entries) {
        const auto crc = quint32(
            crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
        const QByteArray nameLength = littleEndian(quint16(name.size()));
        const quint64 offset = sharedData ? 0 : quint64(archive.size());
        const QByteArray extra = littleEndian(kWideId) + littleEndian(quint16(24))
            + littleEndian(quint64(content.size())).repeated(2) + littleEndian(offset);
        // Flags, method, time and date stay zero: stored, and no descriptor.
        directory += "PK\1\2" + littleEndian(kVersion) + littleEndian(kVersion) + QByteArray(8, 0)
            + littleEndian(crc) + wide + nameLength + littleEndian(quint16(extra.size()))
            + QByteArray(10, 0) + littleEndian(kFull) + name + extra;
        archive += "PK\3\4" + littleEndian(kVersion) + QByteArray(8, 0) + littleEndian(crc)
            + littleEndian(quint32(content.size())).repeated(2) + nameLength + QByteArray(2, 0)
            + name + content;
    }
    const QByteArray count = littleEndian(quint16(entries.size()));
    return archive + directory + "PK\5\6" + QByteArray(4, 0) + count + count
        + littleEndian(quint32(directory.size())) + littleEndian(quint32(archive.size()))
        + QByteArray(2, 0);
}
