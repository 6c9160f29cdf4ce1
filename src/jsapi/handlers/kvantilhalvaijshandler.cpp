#include "kvantilhalvaijshandler.h"

#include "account/kvantilaccount.h"
#include "core/base/kcontextbinder.h"
#include "core/base/logging.h"
#include "core/base/moduleinfo.h"
#include "core/base/shellwindows.h"
#include "core/base/suiteservices.h"
#include "core/base/vantilsharedmemory.h"
#include "flowvane.h"
#include "jsreply.h"

#include <khalvard/khalvmainwindow.h>
#include <tlxlite/cloud/kcloudsvrproxy.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/paths.h>
#include <zorn/i18n.h>
#include <zorn/settings.h>

#include <QFileInfo>

using kvantilresnetwork::DownloadFailInfo;
using vantil::base::KPromise;

namespace {

constexpr char kLogTag[] = "kvantilhalvaijshandler";

// The suite's module for new documents. It owns the blank templates and reads the AI memory.
constexpr char kNewDocumentModule[] = "kbrindle";
constexpr char kAiMemory[] = "vantil_ai_memory";
constexpr int kAiMemoryVersion = 1;

// The "code" that a page is told when it gets no diagram.
enum ErrorCode : int { NotSignedIn = 1, BadName = 2, RequestFailed = 3, SpaceFull = 4 };

void setAiValue(IKVantilSharedMemory &memory, const QString &key, const QString &value)
{
    memory.set(kAiMemory, kAiMemoryVersion, kNewDocumentModule, key, value);
}

void askForAssistant(IKVantilSharedMemory &memory, const QVariantMap &args)
{
    const QByteArray json = JsonHelper::convertVariantToString(args).toUtf8();
    setAiValue(memory, "useCopilot", "1");
    setAiValue(memory, "useCopilotInfoMap", QString::fromLatin1(json.toHex()));
}

bool areNewDocumentsInCloud()
{
    const KCloudSvrProxy *proxy = cloudSvrProxy();
    const IKNewCloudDocSwitch *cloudSwitch = proxy ? proxy->getNewCloudDocSwitch() : nullptr;
    return cloudSwitch && cloudSwitch->isOn();
}

void refuse(KxWebViewJSContext &context, ErrorCode code, const QString &message)
{
    writeTopLevelReply(context, errorReply(message, QVariantMap{{"code", code}}));
}

QVariantMap downloadFailInfoToMap(const DownloadFailInfo &info)
{
    return {
        {"bMd5Err", info.bMd5Err},
        {"bUnzipErr", info.bUnzipErr},
        {"content", info.content},
        {"description", info.description},
        {"errorCode", info.errorCode},
        {"errorMsg", info.errorMsg},
        {"httpStatusCode", info.httpStatusCode},
        {"sdkErrorCode", info.sdkErrorCode},
        {"url", info.url},
    };
}

bool saysSpaceIsFull(const QByteArray &response)
{
    const QJsonObject answer = JsonHelper::convertByteArrayToQJson(response);
    return answer["result"].toString().contains("SpaceFull", Qt::CaseInsensitive);
}

DownloadFailInfo missingIdFailure(const QString &description, const QByteArray &response)
{
    DownloadFailInfo failure;
    failure.description = description;
    failure.content = response;
    return failure;
}

} // namespace

// One call of openFlowvaneAIGC, shared by the steps of its chain.
struct KVantilHalvAIJSHandler::NewDiagram
{
    QString text(const QString &key) const { return args.value(key).toString(); }

    KxWebViewJSContext context;
    QVariantMap args;
    QMap<QString, QString> extraFields;
    DownloadFailInfo failure;
    ErrorCode errorCode = RequestFailed;
};

void KVantilHalvAIJSHandler::openOrvoAIGC(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (args.isEmpty())
        return;

    if (IKVantilSharedMemory *memory = getVantilSharedMemory()) {
        askForAssistant(*memory, args);
        newBlankDocument(KHalvPage::WordProcessor, {});
    }
}

void KVantilHalvAIJSHandler::openOrviAIGC(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (args.isEmpty())
        return;

    QString templatePath;
    if (zorn::kcmc::support("OrviAiGCDefaultTemplatePath")) {
        templatePath =
            zorn::i18n::getFilePath("templates/Orvi Default Object/halvard/newfile.pptx", {});
    } else {
        if (IKVantilSharedMemory *memory = getVantilSharedMemory()) {
            askForAssistant(*memory, args);
            setAiValue(*memory, "autoTriggerEntryAI", "1");
        }
        templatePath = pluginPathOf(kNewDocumentModule) + "/res/blanktemplate/normal.pptx";
        tlxlite::toNativeSeparators(templatePath);
    }
    newBlankDocument(KHalvPage::Presentation, templatePath);
}

void KVantilHalvAIJSHandler::openFlowvaneAIGC(KxWebViewJSContext &context)
{
    if (!isUserLoggedIn())
        return refuse(context, NotSignedIn, "user not logined");

    const QVariantMap args = parseContextArgs(context, true);
    const QString name = args.value("name").toString();
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return refuse(context, BadName, "input json invalid.");

    const auto diagram = std::make_shared<NewDiagram>();
    diagram->context = context;
    diagram->args = {
        {"flowvane_template", args.value("template").toString()},
        {"flowvane_category", args.value("category", "0").toString()},
        {"name", name},
        {"pageType", suffix == "fvm" ? "flow" : "mind"},
        {"action", args.value("action").toString()},
    };
    if (const QString id = args.value("def_temp_id").toString(); !id.isEmpty())
        diagram->extraFields.insert("flowvane_def_temp_id", id);
    newFlowvaneFile(diagram);
}

void KVantilHalvAIJSHandler::newBlankDocument(KHalvPage::WidgetType pageType,
                                              const QString &templatePath)
{
    KHalvMainWindow *window = targetMainWindow(pageType);
    if (!window)
        return;

    const QVariantMap options{
        {"from", "newdocspage"},
        {"password", ""},
        {"isNewCloudFile", areNewDocumentsInCloud()},
        {"newCloudDocSource", "create_new"},
    };
    window->notifyNewFiles({templatePath}, pageType, KHalvPage::AnyProxy, options, false);
}

// The page's own window, unless documents get windows of their own and an empty one can be had.
KHalvMainWindow *KVantilHalvAIJSHandler::targetMainWindow(KHalvPage::WidgetType pageType)
{
    KHalvMainWindow *own = mainWindowOf(this);
    if (!own || !own->centralArea())
        return nullptr;
    if (!KHalvPage::isMatchMode(pageType)
        || own->headerbarType() != KHalvMainWindow::SeparateWindows) {
        return own;
    }

    KHalvMainWindow *other = own->findOrCreateMainWindow(KHalvMainWindow::SeparateWindows, true);
    KHalvCentralArea *area = other ? other->centralArea() : nullptr;
    if (!area || area->currentPage())
        return own;

    KHalvPage *page = area->pageByType(pageType);
    if (!page)
        page = area->addPage(pageType, {}, {});
    if (!page) {
        other->close();
        return own;
    }
    area->setCurrentPage(page);
    return other;
}

void KVantilHalvAIJSHandler::newFlowvaneFile(const NewDiagramPtr &diagram)
{
    const auto bound = [this, &diagram](DiagramStep step) {
        return KContextBinder(
            this, [this, step, diagram](const Callback &resolve, const Callback &reject) {
                (this->*step)(diagram, resolve, reject);
            });
    };
    const KContextBinder open(this, [this, diagram] {
        logInfo(kLogTag,
                "newFlowvaneFile::Promise openFiles. "
                    + JsonHelper::variantMapSerialize(diagram->args));
        openFlowvanePage(diagram->args);
    });

    // A failed group request passes through both failure handlers, so the page is told twice.
    const auto onError = bound(&KVantilHalvAIJSHandler::onRequestError);
    KPromise::create(bound(&KVantilHalvAIJSHandler::requestGroupId))
        ->then(bound(&KVantilHalvAIJSHandler::requestNewFile), onError)
        ->then(KPromise::fromFunction(open), onError)
        ->start();
}

void KVantilHalvAIJSHandler::requestGroupId(const NewDiagramPtr &diagram, const Callback &resolve,
                                            const Callback &reject)
{
    const auto failed = [diagram, reject](const DownloadFailInfo &failure) {
        diagram->failure = failure;
        reject();
    };
    const auto found = [diagram, resolve](const QString &groupId, int, const QByteArray &) {
        diagram->args.insert("groupId", groupId);
        resolve();
    };

    logInfo(kLogTag, "newFlowvaneFile::Promise requestGroupId.");
    Flowvane::requestWorkspace(KContextBinder(this, found), KContextBinder(this, failed));
}

void KVantilHalvAIJSHandler::requestNewFile(const NewDiagramPtr &diagram, const Callback &resolve,
                                            const Callback &reject)
{
    const auto failed = [diagram, reject](const DownloadFailInfo &failure) {
        diagram->failure = failure;
        if (saysSpaceIsFull(failure.content))
            diagram->errorCode = SpaceFull;
        reject();
    };
    const auto created = [diagram, resolve, failed](const QString &fileId,
                                                    const QByteArray &response) {
        // No diagram opens without both ids, and to the page saying nothing would mean success.
        if (diagram->text("groupId").isEmpty())
            return failed(missingIdFailure("the group request named no group", response));
        if (fileId.isEmpty())
            return failed(missingIdFailure("the answer has no file id", response));

        diagram->args.insert("fileId", fileId);
        diagram->args.insert("parentId", "0");
        resolve();
    };

    logInfo(kLogTag, "newFlowvaneFile::Promise requestNewFile.");
    Flowvane::requestNewFile(diagram->text("groupId"), diagram->text("name"),
                             diagram->text("flowvane_category"), diagram->text("flowvane_template"),
                             diagram->extraFields, KContextBinder(this, created),
                             KContextBinder(this, failed));
}

void KVantilHalvAIJSHandler::onRequestError(const NewDiagramPtr &diagram, const Callback &,
                                            const Callback &reject)
{
    const QVariantMap result{
        {"code", diagram->errorCode},
        {"errorInfo", downloadFailInfoToMap(diagram->failure)},
    };
    KxWebViewJSContext context = diagram->context;
    writeTopLevelReply(context, errorReply("cloud server api request error.", result));
    if (KxWebViewAsynJSObject *page = jsObject())
        page->publishResult(context);

    logInfo(kLogTag,
            "newFlowvaneFile::Promise _onRequestError. " + JsonHelper::variantMapSerialize(result));
    reject();
}

void KVantilHalvAIJSHandler::openFlowvanePage(const QVariantMap &diagram)
{
    const QString fileId = diagram.value("fileId").toString();
    const QString groupId = diagram.value("groupId").toString();
    const QString parentId = diagram.value("parentId").toString();
    const QString pageType = diagram.value("pageType").toString();
    if (fileId.isEmpty() || groupId.isEmpty() || parentId.isEmpty() || pageType.isEmpty())
        return;

    KHalvCentralArea *area = centralAreaOf(this);
    if (!area)
        return;

    const QJsonObject text{
        {"fileid", fileId},
        {"groupid", groupId},
        {"parentid", parentId},
        {"newPage", true},
        {"action", diagram.value("action").toString()},
    };
    const auto type = pageType == "mind" ? KHalvPage::MindMap : KHalvPage::FlowDiagram;
    if (KHalvPage *page = area->addPage(type, JsonHelper::convertQJsonToString(text), {}))
        page->openFiles({fileId, groupId}, {}, KHalvPage::AnyProxy, nullptr, {}, true);
}
