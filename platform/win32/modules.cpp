#include "modules.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dlfcn.h>
#include <link.h>

// A module handle is the dynamic loader's link_map of that file.

namespace {

link_map *executable()
{
    link_map *map = nullptr;
    dlinfo(dlopen(nullptr, RTLD_LAZY), RTLD_DI_LINKMAP, &map);
    return map;
}

QFileInfo fileOf(const link_map *map)
{
    // The loader keeps no name for the executable.
    return *map->l_name ? QFile::decodeName(map->l_name) : QFile::symLinkTarget("/proc/self/exe");
}

} // namespace

DWORD GetLastError()
{
    return DWORD(errno);
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    if (!name)
        return executable();

    const QString wanted = QString::fromWCharArray(name);
    for (link_map *map = executable(); map; map = map->l_next) {
        if (fileOf(map).completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0)
            return map;
    }
    return nullptr;
}

void *GetProcAddress(HMODULE module, const char *name)
{
    return module ? dlsym(module, name) : nullptr;
}

BOOL GetModuleHandleExW(DWORD, LPCWSTR address, HMODULE *module)
{
    Dl_info info;
    return dladdr1(address, &info, module, RTLD_DL_LINKMAP) != 0;
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t *buffer, DWORD size)
{
    const link_map *map = module ? static_cast<link_map *>(module) : executable();
    const std::wstring path = fileOf(map).absoluteFilePath().toStdWString();
    buffer[path.copy(buffer, size - 1)] = L'\0';
    if (path.size() < size)
        return DWORD(path.size());

    errno = ERROR_INSUFFICIENT_BUFFER;
    return size;
}
