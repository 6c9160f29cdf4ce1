// The page handler's insert method.

#include "kvantilugcresourcehandlerimpl.h"

#include "core/base/kcontextbinder.h"
#include "core/base/localfolders.h"
#include "ugchandlerargs.h"
#include "ugcreplies.h"
#include "ugcservice/kugcservicetask.h"
#include "ugcservice/kvantilresourceugcservice.h"
#include "ugcservice/ugcfolders.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace {

// The key names the one field in which the events differ: "percent" with, say, 40 on the way,
// "errorCode" at the end.
QString insertEventJson(const QString &taskId, const KUgcResourceInfo &info, const QString &key,
                        int value)
{
    return ugcEventJson(QVariantMap{{"resType", ugcResourceTypeText(info.resType)},
                                    {"id", info.id},
                                    {"taskId", taskId},
                                    {"data", resourceInfoToVariantMap(info)},
                                    {key, value}});
}

bool openLocalUrl(const QString &text)
{
    // The text is parsed as a URL, so a path has to come percent-encoded: a bare # in a folder's
    // name would begin the fragment, while %23 stays in the path.
    return QDesktopServices::openUrl(QUrl(text));
}

// A font is not put into a document. The user is shown a copy of it, to install.
void showFontCopy(const KUgcResourceInfo &info)
{
    if (!QFile::exists(info.localFilePath))
        return;

    const QString folder = ugcFontCopyDir();
    const QString copy = folder + cleanPathPart(info.name);
    // QFile::copy() never overwrites and fails when the target exists. A copy left by an earlier
    // insert is therefore looked for first, and its folder is shown again.
    if (QFile::exists(copy) || QFile::copy(info.localFilePath, copy))
        openLocalUrl(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded));
}

vantil::FunctionError pageErrorOf(int errorCode)
{
    return errorCode == KUgcEnum::CLOUD_FILE_NOT_FOUND_ERROR ? vantil::FunctionError::FileNotFound
                                                             : vantil::FunctionError::General;
}

} // namespace

void KVantilUgcResourceHandlerImpl::insertUgcResource(KxWebViewJSContext &context)
{
    const ParsedResInfo parsed = parseStoredResInfo(context);
    if (!parsed.ok)
        return;

    KUgcServiceTask *task = parsed.service->createDownloadTask(parsed.info);
    // The id is taken before the start, and the callbacks hold it by value, so each event can name
    // the task even if it comes before the reply.
    const QString taskId = registerTask(task);

    task->onProgress = KContextBinder(this, [=](const KUgcResourceInfo &info, int percent) {
        publishToCallback("onDownloadProgress", insertEventJson(taskId, info, "percent", percent));
    });
    // The page hears of the success first and is then handed the resource. A font takes both steps
    // too, and its folder is opened last.
    task->onSuccess = KContextBinder(this, [=](const KUgcResourceInfo &info) {
        publishToCallback("onDownloadSuccess",
                          insertEventJson(taskId, info, "errorCode", info.errorCode));
        applyUgcResource(info);
        if (info.resType == KUgcEnum::FONT)
            showFontCopy(info);
        // The running closure is stored in the task, so deleting the task at once could destroy
        // the closure during its own call.
        task->deleteLater();
    });
    // A failure is told twice: the event has the exact code, the page error only whether the cloud
    // file was missing.
    task->onFailed = KContextBinder(this, [=](const KUgcResourceInfo &info) {
        publishToCallback("onDownloadError",
                          insertEventJson(taskId, info, "errorCode", info.errorCode));
        publishPageError(pageErrorOf(info.errorCode), {});
        task->deleteLater();
    });

    task->start();
    // This says only that the task was started. How it ends is told by the events.
    writeTopLevelReply(context, ugcSuccessReply(ugcTaskResult(taskId)));
}

void KVantilUgcResourceHandlerImpl::applyUgcResource(const KUgcResourceInfo &info)
{
    if (KxCommonJsApi *api = page())
        api->applyResource(ugcResourceToHandlerArgs(info));
}

void KVantilUgcResourceHandlerImpl::publishPageError(vantil::FunctionError error,
                                                     const QString &message)
{
    if (KxCommonJsApi *api = page()) {
        // The method is found by name at run time, so a changed name or argument type in the
        // page's class would still compile, and the call would fail.
        QMetaObject::invokeMethod(api, "publishMsg", Q_ARG(vantil::FunctionError, error),
                                  Q_ARG(QString, message));
    }
}
