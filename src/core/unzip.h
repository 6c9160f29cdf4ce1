#pragma once

#include <QStringList>

// Extracts a zip archive into a folder, which is created when it is missing, and appends the stored
// name of each extracted entry to extracted, which may be null. zipPath must lead to a regular
// file: anything else, such as a pipe, is refused at once.
//
// Entries become plain files and folders, and never outside destDir. An archive in which the data
// of two entries overlap, or an entry runs into the directory, is refused before anything is
// written, and so is one whose sizes stand in zip64 fields only, as `zip -fz` writes them: the
// minizip here does not read those. Only the entries whose data is read count: folders have none
// to read, and the work ends at the first entry that cannot be read. Bytes before the archive, as
// in a self-extracting one, are fine. A file comes to its path only whole, in one step that
// replaces what is there, and so beside another unzip into the same folder too. Until then it is a
// hidden file beside that path, named by a UUID in braces, which a crash can leave. The first entry
// that fails ends the work: those before it stay, and it leaves its own path as it was.
bool unzipToFolder(const QString &zipPath, const QString &destDir, QStringList *extracted);
