#include "suite/broadcasts.h"
#include "suite/waiting.h"
#include "suite/webpage.h"
#include "tour.h"

#include <khalvard/khalvorvopage.h>

#include <QFileInfo>

namespace {

QString passCommandLine(KHalvCentralArea &pages)
{
    constexpr auto kCommandLinePage = KHalvPage::WidgetType(82);
    pages.addPage(kCommandLinePage, {}, {})
        ->openFiles({"appName=orve;template=budget"}, {}, KHalvPage::AnyProxy, nullptr, {}, true);
    auto *sheet = qobject_cast<KHalvOrvoPage *>(pages.pageByType(KHalvPage::Spreadsheet));
    require(sheet, "no spreadsheet was opened");

    const CallLog<QMap<QString, QString>> messages;
    QObject::connect(sheet, &KHalvOrvoPage::appcenterMessage, messages);
    require(sendToModule(kCoreLoadedMessage) && messages.count() == 1, "it was told nothing");
    return "a new spreadsheet got template=" + messages.last<0>().value("template");
}

QString startAiPresentation(KHalvMainWindow &window)
{
    WebPage(&window).call("vantil.halv.ai.openOrviAIGC", {{"topic", "Spring"}});

    KHalvPage *page = window.centralArea()->pageByType(KHalvPage::Presentation);
    const KHalvSubPage *document = page ? page->subPages()->currentSubPage() : nullptr;
    require(document, "no presentation was made");
    return "from " + QFileInfo(document->files.value(0)).fileName();
}

QString createDiagram(KHalvMainWindow &window)
{
    WebPage webPage(&window);
    const QJsonObject refusal =
        webPage.call("vantil.halv.ai.openFlowvaneAIGC", {{"name", "Plan.fvm"}}, "failed");
    require(refusal.isEmpty(), refusal["errormsg"].toString());
    require(waitUntilIdle() && webPage.functionCalls().isEmpty(), "a request failed");

    KHalvPage *page = window.centralArea()->pageByType(KHalvPage::FlowDiagram);
    require(page, "no diagram page was opened");
    const QStringList ids = page->subPages()->currentSubPage()->files;
    return QStringLiteral("file %1 in group %2").arg(ids.value(0), ids.value(1));
}

} // namespace

void tourShell(Tour &tour)
{
    KHalvMainWindow &window = tour.suite().mainWindow();
    tour.step("core", "pass on a command line",
              [&] { return passCommandLine(*window.centralArea()); });
    tour.step("bridge", "a page starts an AI presentation",
              [&] { return startAiPresentation(window); });
    tour.step("bridge", "a page creates an online diagram", [&] {
        tour.suite().signIn();
        return createDiagram(window);
    });
}
