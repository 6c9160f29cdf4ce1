#pragma once

#include <tlxlite/bridge/kxresourceshandlerargs.h>

// Where the files of resources lie. A folder is created on the way and ends with a separator. An
// address whose file name is empty, "." or ".." gives an empty path, at which nothing ever exists.

// The folder of one resource or, without its id, of a whole type.
QString resourceFolder(const QString &firstId, const QString &secondId);
QString resourceFolder(const KxResourcesHandlerArgs &args);

// The folder followed by the file name of the address. Without an address the folder stands for the
// file, so a file that a resource does not have counts as present.
QString localPathInFolder(const QString &url, const QString &folder);

// The same in the resource's folder, but empty without an address.
QString localPathFromUrl(const QString &firstId, const QString &secondId, const QString &url);

// The rules that two types share. Each is empty without an address.

// "resource" and the suffix of the address.
QString chartLocalPath(const KxResourcesHandlerArgs &args);
// The decoded file name of the address.
QString mediaLocalPath(const KxResourcesHandlerArgs &args);
