#pragma once

#include <QStringList>

// Extracts a zip archive into a folder, which is created when it is missing, and appends the stored
// name of each extracted entry to extracted, which may be null.
//
// Entries become plain files and folders, and never outside destDir. The first that fails ends the
// work: those before it stay, and it leaves its own path as it was.
bool unzipToFolder(const QString &zipPath, const QString &destDir, QStringList *extracted);
