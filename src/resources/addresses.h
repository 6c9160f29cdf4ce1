#pragma once

#include <QString>

// The pieces of a download address that local files are named after. Installations have files under
// these names, so the odd cases have to stay as they are.

QString percentDecoded(const QString &url);

// Empty when the text is no address.
QString withoutQuery(const QString &url);

// What follows the last slash, without the query.
QString fileNameOfUrl(const QString &url);

// Whether there is an address, but its file name would name the folder that it is put in.
bool isFolderAddress(const QString &url);

// The address without its query, from the last dot on; all of it when it has no dot. It may hold
// slashes, but no second dot and so no step to a parent folder.
QString suffixOfUrl(const QString &url);
