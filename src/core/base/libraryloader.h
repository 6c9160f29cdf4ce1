#pragma once

#include <QString>

class IKVantilCoreLite;
class QLibrary;

// Reaching libraries by name at run time. GUI thread only; a library, once loaded, stays loaded.

// Fills *cache with a function of the marketplace's base library, unless it is set already. While
// the library cannot be loaded, each call tries again, and reports and logs its failure.
void resolveBaseLibraryFunction(const QString &functionName, void **cache);

// The interface as the module's own file exports it; null when the application is quitting.
IKVantilCoreLite *loadIKVantilCoreLite();

// The steps of the two above, for other loaders.

struct LibraryLoadError
{
    QString code;
    QString description;
};

bool loadLibraryFile(QLibrary &library, const QString &path, LibraryLoadError &error);
void reportLibraryLoadError(const QString &libraryName, const QString &logTag,
                            const LibraryLoadError &error);
// Has the suite's plug-in manager load a plug-in. False when there is a manager that does not know
// it.
bool loadAsPlugin(const QString &name);
