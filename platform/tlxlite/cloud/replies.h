#pragma once

#include <nimbreplies_types.h>

#include <QMap>
#include <QString>

// The replies of the cloud-drive service, under the plain names by which the proxy finds a slot.

using orvo::nimb::DownloadCloudFilesExResult;
using orvo::nimb::GetCorpSpecialResult;
using orvo::nimb::GetGroupInfoListResult;
using orvo::nimb::GetInfoListResult;
using orvo::nimb::GetStorageInfoResult;
using orvo::nimb::GetWorkspaceStatusResult;
using orvo::nimb::NimbIpcResult;
using orvo::nimb::RemoveResult;

using KRpcResponse = QMap<QString, QString>;
