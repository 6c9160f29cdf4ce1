#include <kvantilcorelite/exports.h>

#include "cloudfile/kcloudfilesharelinkmgr.h"
#include "cloudfile/kxcloudfileproxyex.h"

QString UploadFileToCloud(const QString &cloudDir, const QString &filePath, const QString &fileName,
                          CloudUploadCallback success, CloudUploadCallback progress,
                          CloudUploadCallback failure)
{
    return KxCloudFileProxyEx::instance()->uploadFileToCloud(
        cloudDir, filePath, fileName, std::move(success), std::move(progress), std::move(failure));
}

QString DownloadFile(const QString &fileId, const QString &downloadPath,
                     CloudDownloadCallback success, CloudDownloadCallback progress,
                     CloudDownloadCallback failure)
{
    return KxCloudFileProxyEx::instance()->downloadFile(fileId, downloadPath, std::move(success),
                                                        std::move(progress), std::move(failure));
}

void CancelUploadFileToCloud(const QString &taskId)
{
    KxCloudFileProxyEx::instance()->cancelUploadFileToCloud(taskId);
}

void CancelTask(const QString &taskId)
{
    KxCloudFileProxyEx::instance()->cancelTask(taskId);
}

QString DeleteCloudFile(const QString &cloudDir, const QString &fileId,
                        CloudDeleteCallback callback)
{
    return KxCloudFileProxyEx::instance()->deleteCloudFile(cloudDir, fileId, std::move(callback));
}

QString GetCloudStorageInfo(CloudStorageCallback callback)
{
    return KxCloudFileProxyEx::instance()->getCloudStorageInfo(std::move(callback));
}

void GetPersonalWorkspaceForbid(WorkspaceForbidCallback callback)
{
    KxCloudFileProxyEx::instance()->getWorkspaceStatus(std::move(callback));
}

void GetCorpSpecialGroupId(const QString &companyId, CorpGroupCallback callback)
{
    KxCloudFileProxyEx::instance()->getCorpSpecialGroupId(companyId, std::move(callback));
}

bool IsPersonalWorkspaceForbid()
{
    return KxCloudFileProxyEx::instance()->isPersonalWorkspaceForbid();
}

QString CorpSpecialGroupId()
{
    return KxCloudFileProxyEx::instance()->corpSpecialGroupId();
}

void OpenCloudFileSharelink(const QString &fileId, const QString &groupId,
                            ShareLinkCallback callback)
{
    KCloudFileShareLinkMgr::instance()->openShareLink(fileId, groupId, std::move(callback));
}
