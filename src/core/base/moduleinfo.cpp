#include "moduleinfo.h"

#include "cfileversioninfo.h"
#include "logging.h"

#include <zorn/pluginconfig.h>
#include <zorn/settings.h>

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace {

QString fileNameOf(HMODULE module)
{
    for (const DWORD size : {MAX_PATH, 4 * MAX_PATH}) {
        std::wstring buffer(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, buffer.data(), size);
        if (length > 0 && length < size)
            return QString::fromWCharArray(buffer.data(), int(length));
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
    }
    return {};
}

// A resource script may write "12, 1, 0, 21541".
QString dottedVersion(const QString &version)
{
    if (!version.contains(','))
        return version;

    const QStringList parts = version.split(',');
    const auto number = [&](int index) { return parts.value(index).toInt(); };
    return QString::asprintf("%d.%d.%d.%d", number(0), number(1), number(2), number(3));
}

} // namespace

QString currentModulePath()
{
    static const QString path = [] {
        static const wchar_t inThisModule = 0;
        constexpr DWORD flags =
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        HMODULE module = nullptr;
        return GetModuleHandleExW(flags, &inThisModule, &module) ? fileNameOf(module) : QString();
    }();
    return path;
}

QString currentModuleDir()
{
    const QString path = currentModulePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString currentModuleName()
{
    const QFileInfo file(currentModulePath().toLower());
    return file.fileName().remove('.' + file.suffix());
}

QString currentModuleVersion()
{
    static const QString version = [] {
        const vantil::base::CFileVersionInfo info(currentModulePath().toStdWString().c_str());
        return dottedVersion(QString::fromStdWString(info.fileVersion));
    }();
    return version;
}

QVariant moduleSetting(const QString &key, const QVariant &defaultValue)
{
    zorn::kcc::KCCPluginsSettings settings(false);
    settings.beginGroup(kPluginName);
    return settings.value(key, defaultValue, false);
}

QString pluginPathOf(const QString &name)
{
    return zorn::pluginconfig::getPluginPath(name, {});
}

QString GetModulePath(const QString &moduleName)
{
    if (HMODULE module = GetModuleHandleW(moduleName.toStdWString().c_str())) {
        const QString path = fileNameOf(module);
        if (!path.isEmpty())
            return path;
        logInfo("kvantilmodulepath", "GetModulePath failed moduleName: " + moduleName);
    }
    return QDir(pluginPathOf(moduleName)).absoluteFilePath(zorn::getLibFileName(moduleName));
}
