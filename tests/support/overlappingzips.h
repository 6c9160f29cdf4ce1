#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// Archives written byte by byte, for what no archiver writes on purpose.

// One deflated entry of zeros, named as often as given by the directory: each name unpacks to all
// of it, megabytes MiB, out of an archive of some ten KiB for each of those.
QByteArray zipSharingOneEntry(int names, int megabytes);

// One deflated entry whose size lets it run on into the directory. It still unpacks to what it
// held, since its stream ends where it did.
QByteArray zipRunningIntoItsDirectory();

// Entries whose data each begins with a stored deflate block that quotes the next one's local
// header, and so runs on through every entry after it into one deflated kernel of megabytes MiB of
// zeros. Each record gives its packed size as full and, in a zip64 field, the size up to the next
// header, so that entries placed by those fields lie apart.
enum class Zip64Size { Alone, AfterAnEmptyZip64Field };
QByteArray zipQuotingOneKernel(int names, int megabytes, Zip64Size form);

// The few KiB that a self-extracting archive begins with.
QByteArray programStub();

// Stored entries, each followed by a data descriptor without its signature, as archivers that
// cannot seek back write them: the next entry begins right after it.
QByteArray zipWithDataDescriptors(const QList<std::pair<QByteArray, QByteArray>> &entries);

// Stored entries whose directory records keep fields in the extra field instead, as they must from
// 4 GiB on, and as `zip -fz` writes them always: it keeps there the unpacked size alone.
enum class WideFields { UnpackedSize, All, AllOfTheFirstEntry };
QByteArray zipWithWideFields(const QList<std::pair<QByteArray, QByteArray>> &entries,
                             WideFields wide);

// An archive that zipOf wrote, ending now with a zip64 end record and its locator before the end
// record, as archivers write them from 65,535 entries on. The end record's counts, size and offset
// are then full, or kept as they were.
enum class EndRecord { Full, Kept };
QByteArray withZip64End(const QByteArray &archive, EndRecord form);

// Where the directory record of an entry, counted from 0, begins in an archive that zipOf wrote.
int directoryRecordOf(const QByteArray &archive, int entry);

// The archive with the sizes of one entry, counted from 0, full in its local header and its
// directory record, as they are of an entry of 4 GiB or more. In a zip64 field of its record too,
// where asked.
enum class Zip64Field { None, InRecord };
QByteArray withSizesOfZip64(QByteArray archive, int entry, Zip64Field field);
