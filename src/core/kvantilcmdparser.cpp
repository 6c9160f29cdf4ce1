#include "kvantilcmdparser.h"

#include "core/base/logging.h"
#include "core/base/moduleinfo.h"
#include "core/base/shellwindows.h"
#include "core/khalvpluginwidgetfactoryitem.h"
#include "legacy/thread/threadrunners.h"

#include <khalvard/khalvmainwindow.h>
#include <tlxlite/core/jsonhelper.h>

#include <utility>

namespace {

// The type of the message with which the marketplace's core library announces that it has loaded.
constexpr int kCoreLoadedMessage = 101;

constexpr char kAppNameKey[] = "appName";

struct Application
{
    const char *name;
    KHalvPage::WidgetType pageType;
};

constexpr Application kApplications[] = {
    {"orvo", KHalvPage::WordProcessor},
    {"orve", KHalvPage::Spreadsheet},
    {"orvi", KHalvPage::Presentation},
};

KHalvPluginWidgetFactoryItem<KVantilCmdParser> factoryItem(KVantilCmdParser::kWidgetType);

// A part that is not one key and one value is dropped.
QVariantMap parseParameters(const QString &text)
{
    QVariantMap params;
    const QStringList parts = text.split(';');
    for (const QString &part : parts) {
        const QStringList pieces = part.split('=');
        if (pieces.size() == 2)
            params.insert(pieces[0], pieces[1]);
    }
    return params;
}

void forwardToPages(KHalvPage::WidgetType type, const QVariantMap &params)
{
    QMap<QString, QString> message;
    for (auto param = params.begin(); param != params.end(); ++param)
        message.insert(param.key(), param->toString());
    message.insert("cmdParserAction", "notifyVantilCoreCmdParser");

    const QList<KHalvMainWindow *> windows = mainWindows();
    for (const KHalvMainWindow *window : windows) {
        const KHalvCentralArea *area = window->centralArea();
        if (auto *page = qobject_cast<KHalvOrvoPage *>(area ? area->pageByType(type) : nullptr))
            page->notifyAppcenterMsg(message);
    }
}

} // namespace

KVantilCmdParser::KVantilCmdParser(QWidget *parent)
    : KHalvOrvoPage(parent, kWidgetType)
{
    vantil::base::addThreadRunnerListener(vantil::base::KThreadRunnerType::Message, this);
}

KHalvPage::WidgetType KVantilCmdParser::widgetType() const
{
    return kWidgetType;
}

QString KVantilCmdParser::pageName() const
{
    return QStringLiteral("KVantilCmdParser");
}

bool KVantilCmdParser::openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy,
                                 KHalvSubPage *, const QVariantMap &, bool)
{
    m_cmdParams = parseParameters(files.value(0));
    if (!files.isEmpty())
        openNewDocument(m_cmdParams.value(kAppNameKey).toString());
    return true;
}

void KVantilCmdParser::threadRunnerNotify(const QVariantMap &notification)
{
    const QVariantMap message = notification.value("message").toMap();
    if (message.value("type").toInt() != kCoreLoadedMessage || m_cmdParams.isEmpty())
        return;

    const QVariantMap params = std::exchange(m_cmdParams, {});
    logInfo(kPluginName,
            "kvantilcore loaded. m_cmdParams.: " + JsonHelper::variantMapSerialize(params));

    const QString appName = params.value(kAppNameKey).toString();
    for (const Application &application : kApplications) {
        if (appName == application.name)
            forwardToPages(application.pageType, params);
    }
}

void KVantilCmdParser::openNewDocument(const QString &appName)
{
    KHalvCentralArea *area = centralAreaOf(this);
    if (!area)
        return;

    // The name comes from the command line, and may select a page that has no documents.
    KHalvPage *added = area->addPage(appName2WidgetType(appName), {}, {});
    if (auto *page = qobject_cast<KHalvOrvoPage *>(added))
        page->newDocument({}, {}, AnyProxy, subPages()->currentSubPage(), {});
}
