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

// Stored entries, each followed by a data descriptor without its signature, as archivers that
// cannot seek back write them: the next entry begins right after it.
QByteArray zipWithDataDescriptors(const QList<std::pair<QByteArray, QByteArray>> &entries);

// Stored entries whose directory records keep their sizes and offsets in the extra field, as they
// must from 4 GiB on. With sharedData, every record points at the first entry.
QByteArray zipWithWideFields(const QList<std::pair<QByteArray, QByteArray>> &entries,
                             bool sharedData = false);
