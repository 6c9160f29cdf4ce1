#include "kxcloudfileproxyexlib.h"

#include "cloudfile/addonpaths.h"
#include "cloudfile/cloudsettings.h"
#include "core/base/libraryloader.h"
#include "core/base/moduleinfo.h"
#include "core/base/monitor.h"

#include <kvantilcorelite/exports.h>
#include <tlxlite/cloud/korvocloudsafesettings.h>
#include <zorn/pluginconfig.h>

#include <QDir>
#include <QLibrary>

constexpr const char *kEntryPointNames[] = {
    "UploadFileToCloud",
    "CancelUploadFileToCloud",
    "DownloadFile",
    "DeleteCloudFile",
    "CancelTask",
    "GetCloudStorageInfo",
    "GetPersonalWorkspaceForbid",
    "IsPersonalWorkspaceForbid",
    "GetCorpSpecialGroupId",
    "CorpSpecialGroupId",
    "OpenCloudFileSharelink",
};

KxCloudFileProxyExLib::KxCloudFileProxyExLib(QObject *parent)
    : QObject(parent)
{
    tryInit();
}

void KxCloudFileProxyExLib::tryInit()
{
    const QString folder = addonPath(InstalledAddons, false, {}) + '/' + kPluginName;
    LibraryLoadError error;
    if (QDir(QDir::toNativeSeparators(folder)).exists()
        && !KxCloudFileProxyExLib::load(error.description, error.code)) {
        reportLibraryLoadError(kPluginName, "KxCloudFileProxyExLib", error);
        postMonitorFailure(
            "resapply", "KxCloudFileProxyExLib::tryInit",
            QStringLiteral("error_code %1, error_desc %2").arg(error.code, error.description));
    }
    loadAsPlugin(kPluginName);
}

bool KxCloudFileProxyExLib::load(QString &errorDesc, QString &errorCode)
{
    const QString path =
        pluginPathOf(kPluginName) + QDir::separator() + zorn::getLibFileName(kPluginName);

    // The file stays loaded when this object goes.
    QLibrary library;
    LibraryLoadError error;
    if (!loadLibraryFile(library, path, error)) {
        errorDesc = error.description;
        errorCode = error.code;
        return false;
    }

    for (const char *name : kEntryPointNames)
        m_entryPoints.insert(name, library.resolve(name));
    return true;
}

QString KxCloudFileProxyExLib::corpSpecialGroupId() const
{
    const auto function = entryPoint<decltype(CorpSpecialGroupId)>("CorpSpecialGroupId");
    return function ? function() : QString();
}

QString KxCloudFileProxyExLib::getCloudStorageInfo(CloudStorageCallback callback) const
{
    const auto function = entryPoint<decltype(GetCloudStorageInfo)>("GetCloudStorageInfo");
    return function ? function(std::move(callback)) : QString();
}

void KxCloudFileProxyExLib::getPersonalWorkspaceForbid(WorkspaceForbidCallback callback) const
{
    const auto function =
        entryPoint<decltype(GetPersonalWorkspaceForbid)>("GetPersonalWorkspaceForbid");
    if (function)
        function(std::move(callback));
}

bool KxCloudFileProxyExLib::isPersonalWorkspaceForbid() const
{
    const auto function =
        entryPoint<decltype(IsPersonalWorkspaceForbid)>("IsPersonalWorkspaceForbid");
    return function && function();
}

QString KxCloudFileProxyExLib::syncFileRoot()
{
    return cloudUserSetting(getUserId(), "syncFileRoot").toString();
}
