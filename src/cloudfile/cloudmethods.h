#pragma once

#include "cloudfile/kxnimbasyncreceiverex.h"

#include <QStringList>

// A method of the cloud-drive service, with the names under which the suite knows its two types.
template<typename Argument, typename Reply>
struct CloudMethod
{
    // The handler takes (bool ok, const Reply &). False when the call was not accepted.
    template<typename Handler>
    bool send(KxNimbAsyncReceiverEx &receiver, const Argument &argument, Handler handler) const
    {
        return receiver.send(name, QGenericArgument(argumentType, &argument), replyType,
                             [handler = std::move(handler)](bool ok, const void *reply) {
                                 handler(ok, *static_cast<const Reply *>(reply));
                             });
    }

    const char *name;
    const char *argumentType;
    const char *replyType;
};

// Carries an inner method, which its argument names.
constexpr CloudMethod<orvo::nimb::NimbIpcArg, NimbIpcResult> kNimbIpcCall{
    "nimbIpcCall", "NimbIpcArg", "NimbIpcResult"};
constexpr CloudMethod<orvo::nimb::DownloadCloudFilesExArg, DownloadCloudFilesExResult>
    kDownloadCloudFilesEx{"downloadCloudFilesEx", "DownloadCloudFilesExArg",
                          "DownloadCloudFilesExResult"};
constexpr CloudMethod<QStringList, KRpcResponse> kGetBatchDownloadState{
    "getBatchDownloadCloudFilesState", "QStringList", "KRpcResponse"};
constexpr CloudMethod<orvo::nimb::GetStorageInfoArg, GetStorageInfoResult> kGetStorageInfo{
    "getStorageInfo", "GetStorageInfoArg", "GetStorageInfoResult"};
constexpr CloudMethod<orvo::nimb::GetCorpSpecialArg, GetCorpSpecialResult> kGetCorpSpecial{
    "getCorpSpecial", "GetCorpSpecialArg", "GetCorpSpecialResult"};
constexpr CloudMethod<orvo::nimb::GetWorkspaceStatusArg, GetWorkspaceStatusResult>
    kGetWorkspaceStatus{"getWorkspaceStatus", "GetWorkspaceStatusArg", "GetWorkspaceStatusResult"};
constexpr CloudMethod<std::string, GetGroupInfoListResult> kGetGroupInfoList{
    "getGroupInfoList", "std::string", "GetGroupInfoListResult"};
constexpr CloudMethod<orvo::nimb::GetInfoListArg, GetInfoListResult> kGetInfoList{
    "getInfoList", "GetInfoListArg", "GetInfoListResult"};
constexpr CloudMethod<orvo::nimb::RemoveArg, RemoveResult> kRemove{"remove", "RemoveArg",
                                                                   "RemoveResult"};
