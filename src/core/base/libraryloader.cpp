#include "libraryloader.h"

#include "datareport.h"
#include "logging.h"
#include "moduleinfo.h"

#include <kvantilcorelite/exports.h>
#include <tlxlite/core/kpluginmanager.h>

#include <QFileInfo>
#include <QLibrary>

#include <windows.h>

namespace {

struct Library
{
    const char *name;
    const char *loadLogTag;
    const char *pluginLogTag;
};

constexpr Library kBaseLibrary{"kvantilbase", "KVantilBase", "KVantilResBaseLib"};
constexpr Library kOwnLibrary{kPluginName, "KVantilCoreLite", "KVantilCoreLite"};

void resolveFunction(const Library &library, const QString &functionName, void **cache)
{
    if (*cache)
        return;

    QLibrary file;
    LibraryLoadError error;
    if (loadLibraryFile(file, GetModulePath(library.name), error))
        *cache = reinterpret_cast<void *>(file.resolve(functionName.toUtf8()));
    else
        reportLibraryLoadError(library.name, library.loadLogTag, error);

    if (!loadAsPlugin(library.name))
        logInfo(library.pluginLogTag, QStringLiteral("no plugin:[%1] configred").arg(library.name));
}

} // namespace

void resolveBaseLibraryFunction(const QString &functionName, void **cache)
{
    resolveFunction(kBaseLibrary, functionName, cache);
}

IKVantilCoreLite *loadIKVantilCoreLite()
{
    static void *function = nullptr;
    resolveFunction(kOwnLibrary, "GetIKVantilCoreLite", &function);
    return function ? reinterpret_cast<decltype(&GetIKVantilCoreLite)>(function)() : nullptr;
}

bool loadLibraryFile(QLibrary &library, const QString &path, LibraryLoadError &error)
{
    if (!QFileInfo::exists(path)) {
        error.description = "path not exist " + path;
        return false;
    }

    library.setFileName(path);
    if (library.load())
        return true;

    error.code = QString::number(GetLastError());
    error.description = library.errorString() + path;
    return false;
}

void reportLibraryLoadError(const QString &libraryName, const QString &logTag,
                            const LibraryLoadError &error)
{
    postPlainDataReportEvent("vantilcore_load",
                             {{"result", "fail"},
                              {"error_code", error.code},
                              {"error_desc", error.description},
                              {"type", libraryName}});
    logInfo(logTag, QStringLiteral("load dll failed %1, %2").arg(error.code, error.description));
}

bool loadAsPlugin(const QString &name)
{
    KPluginManager *manager = KPluginManager::getInstance();
    if (!manager)
        return true;

    KPlugin *plugin = manager->getPlugin(name);
    if (plugin)
        plugin->load(0, 1);
    return plugin != nullptr;
}
