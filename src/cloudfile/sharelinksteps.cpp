#include "kcloudfilesharelinkmgr.h"

#include "account/kvantilaccount.h"
#include "cloudfile/nimbvalues.h"
#include "core/base/kcontextbinder.h"
#include "legacy/thread/kpromise.h"

using vantil::base::KPromise;
using vantil::base::PromiseCallback;
using ShareState = KCloudFileShareLinkMgr::ShareState;

namespace {

constexpr char kBizSource[] = "newshare2022";
constexpr char kClosed[] = "close";

// The text for the callers; none when all went well.
using Failure = std::optional<QString>;

Failure checkIdentity(const ShareLinkReply &reply)
{
    enum { NotVerified = 0, Verified = 1 };

    if (!reply.arrived)
        return reply.ipcFailure();
    if (reply.resultMap.count("verify_result") == 0)
        return reply.state != 0 ? "getUserIdentityInfo rpc request failed" : "";

    const int result = textOf(reply.resultMap, "verify_result").toInt();
    if (result == Verified)
        return {};
    return QStringLiteral("getUserIdentityInfo success,but result is %1")
        .arg(result == NotVerified ? "not verified" : "verifing");
}

void readFileInfo(const QJsonObject &response, ShareState &state)
{
    if (state.groupId.isEmpty())
        state.groupId = response["fileinfo"]["groupid"].toVariant().toString();
    state.corpId = response["groupinfo"]["corpid"].toVariant().toString();
}

void readLink(const QJsonObject &link, ShareState &state)
{
    state.linkUrl = link["link_url"].toString();
    state.sid = link["sid"].toString();
    state.status = link["status"].toString();
    state.range = link["ranges"].toString();
    state.permission = link["link_permission"].toString();
    state.collaborationOn = link["collaboration_switch"].toString().toLower() == "open";
    if (state.corpId.isEmpty())
        state.corpId = QString::number(link["group_corpid"].toVariant().toLongLong());
}

Failure readShareInfo(const ShareLinkReply &reply, ShareState &state)
{
    // That the file has no link yet is no failure.
    if (!reply.succeeded() && reply.result() != "lightLinkNotExist")
        return "getShareInfoByIdV5 rpc failed , result:" + reply.result();

    state.hasClink = reply.response.contains("clink");
    const QJsonObject link = reply.response[state.hasClink ? "clink" : "linkinfo"].toObject();
    if (!link.isEmpty())
        readLink(link, state);
    return {};
}

Failure readSecureInfo(const ShareLinkReply &reply, ShareState &state)
{
    if (reply.state != 0 || reply.response.isEmpty())
        return "getSecureFileInfo rpc failed, result:" + reply.result();

    state.isSecure = !reply.response["secure_guid"].toString().isEmpty();
    return {};
}

} // namespace

void KCloudFileShareLinkMgr::stepVerifyInfo(const QString &fileId)
{
    const Step step{"stepVerifyInfo", fileId};
    if (!beginStep(step))
        return;

    const Arguments arguments{{"forceRpc", "true"}, {"userId", currentUserId()}};
    asyncCall("getUserIdentityInfo", arguments, [this, step](const ShareLinkReply &reply) {
        if (const Failure failure = checkIdentity(reply)) {
            callbackAndClear(step.fileId, false, *failure);
            step.logReply(*failure);
        } else {
            stepGetFileInfo(step.fileId);
        }
    });
}

void KCloudFileShareLinkMgr::stepGetFileInfo(const QString &fileId)
{
    const Step step{"stepGetFileInfo", fileId};
    if (!beginStep(step))
        return;

    const Arguments arguments{
        {"fileId", fileId},   {"bizSource", kBizSource}, {"reqKeyExtend", kBizSource},
        {"include", "group"}, {"review", "true"},
    };
    request(step, "getFileInfoV5", arguments, [this, step](const ShareLinkReply &reply) {
        if (!reply.succeeded()) {
            fail(step, "getFileInfoV5 failed ,result : " + reply.result());
            return;
        }
        readFileInfo(reply.response, shareState(step.fileId));
        stepGetFileRangeInfo(step.fileId);
    });
}

void KCloudFileShareLinkMgr::stepGetFileRangeInfo(const QString &fileId)
{
    const Step step{"stepGetFileRangeInfo", fileId};
    if (!beginStep(step))
        return;

    // A call never rejects: its failure is kept for the join, so that the chain ends only when
    // neither reply can touch the file's state any more.
    const auto call = [this, step](const QString &method, const Arguments &arguments, auto read) {
        return KContextBinder(this, [=](const PromiseCallback &resolve, const PromiseCallback &) {
            asyncCall(method, arguments, [=](const ShareLinkReply &reply) {
                readRangeInfo(step, reply, read);
                resolve();
            });
        });
    };
    const Arguments file{{"groupId", shareState(fileId).groupId}, {"fileId", fileId}};
    const KContextBinder join(this, [this, fileId] { onFileRangeInfo(fileId); });

    KPromise::all({call("getShareInfoByIdV5", {{"id", fileId}}, readShareInfo),
                   call("getSecureFileInfo", file, readSecureInfo)})
        ->then(KPromise::fromFunction(join))
        ->start();
}

void KCloudFileShareLinkMgr::readRangeInfo(const Step &step, const ShareLinkReply &reply,
                                           RangeInfoReader read)
{
    ShareState &state = shareState(step.fileId);
    if (state.hasError)
        return;

    if (const Failure failure = reply.arrived ? read(reply, state) : reply.ipcFailure()) {
        step.logReply(*failure);
        state.hasError = true;
        state.errorText = *failure;
    }
}

void KCloudFileShareLinkMgr::onFileRangeInfo(const QString &fileId)
{
    // A copy, since the answer forgets the state.
    const ShareState state = shareState(fileId);
    if (state.hasError)
        callbackAndClear(fileId, false, state.errorText);
    else if (state.hasClink && !state.collaborationOn)
        stepOpenFileShare(fileId);
    else
        stepBeforeSetCoopRange(fileId);
}

void KCloudFileShareLinkMgr::stepOpenFileShare(const QString &fileId)
{
    const Step step{"stepOpenFileShare", fileId};
    if (!beginStep(step))
        return;

    const Arguments arguments{
        {"linkId", shareState(fileId).sid},
        {"range", ""},
        {"permission", ""},
        {"status", ""},
        {"cooperationStatus", "collaboration_on"},
    };
    request(step, "setupLinkPermissionV5", arguments, [this, step](const ShareLinkReply &reply) {
        if (reply.result().compare("ok", Qt::CaseInsensitive) == 0)
            stepBeforeSetCoopRange(step.fileId);
        else
            fail(step, "setupLinkPermissionV5 rpc failed, result:" + reply.responseText());
    });
}

void KCloudFileShareLinkMgr::stepBeforeSetCoopRange(const QString &fileId)
{
    Step{"stepBeforeSetCoopRange", fileId}.log("start");

    ShareState &state = shareState(fileId);
    if (!state.linkUrl.isEmpty()) {
        callbackAndClear(fileId, true, {});
        return;
    }
    if (!state.isSecure && state.corpId.toLongLong() > 0) {
        stepGetCommpanyCoopRange(fileId);
        return;
    }

    if (state.status == "expired")
        state.status = "open";
    if (state.isSecure) {
        state.range = "anyone";
        state.status = kClosed;
        state.permission = "write";
    }
    stepSetCommonCoopRange(fileId);
}

void KCloudFileShareLinkMgr::stepGetCommpanyCoopRange(const QString &fileId)
{
    const Step step{"stepGetCommpanyCoopRange", fileId};
    if (!beginStep(step))
        return;

    const auto onReply = [this, step](const ShareLinkReply &reply) {
        if (!reply.succeeded()) {
            fail(step,
                 QStringLiteral("getCompanyPermissionRanges rpc failed, state:%1 response:%2")
                     .arg(QString::number(reply.state), reply.responseText()));
            return;
        }
        const QJsonValue range = reply.response["extra_info"]["default_range_perm"];
        ShareState &state = shareState(step.fileId);
        state.companyName = range["cp_name"].toString();
        state.rangeId = range["range_id"].toVariant().toUInt();
        stepSetCommpanyCoopRange(step.fileId);
    };
    request(step, "getCompanyPermissionRanges", {{"groupId", shareState(fileId).groupId}}, onReply);
}

void KCloudFileShareLinkMgr::stepSetCommpanyCoopRange(const QString &fileId)
{
    const Step step{"stepSetCommpanyCoopRange", fileId};
    if (!beginStep(step, MissingReceiver::KeepQuiet))
        return;

    const ShareState &state = shareState(fileId);
    const Arguments arguments{
        {"fileId", fileId},
        {"groupId", state.groupId},
        {"compoundId", "0"},
        {"compoundName", state.companyName},
        {"compoundType", "preset"},
        {"period", "0"},
        {"range", QString::number(state.rangeId)},
    };
    request(step, "openShareDCM", arguments, [this, step](const ShareLinkReply &reply) {
        onLinkSet(step, reply, "file_link_info");
    });
}

void KCloudFileShareLinkMgr::stepSetCommonCoopRange(const QString &fileId)
{
    const Step step{"stepSetCommonCoopRange", fileId};
    if (!beginStep(step, MissingReceiver::KeepQuiet))
        return;

    const ShareState &state = shareState(fileId);
    const Arguments arguments{
        {"fileId", fileId},       {"range", state.range}, {"permission", state.permission},
        {"status", state.status}, {"reset", "false"},     {"clink", "true"},
    };
    request(step, "operationShareLinkV5", arguments,
            [this, step](const ShareLinkReply &reply) { onLinkSet(step, reply, "linkinfo"); });
}

void KCloudFileShareLinkMgr::onLinkSet(const Step &step, const ShareLinkReply &reply,
                                       const QString &linkKey)
{
    ShareState &state = shareState(step.fileId);
    state.linkUrl = reply.response[linkKey]["link_url"].toString();

    // Only a closed link may do without an address.
    if (reply.succeeded() && (!state.linkUrl.isEmpty() || state.status == kClosed)) {
        callbackAndClear(step.fileId, true, {});
    } else {
        fail(step,
             QStringLiteral("%1 rpc request failed, state:%2 result:%3")
                 .arg(reply.method, QString::number(reply.state), reply.responseText()));
    }
}
