#include "market/routes.h"
#include "suite/downloadplan.h"
#include "suite/files.h"
#include "suite/module.h"
#include "tour.h"

#include <zorn/dirs.h>

#include <QDir>

namespace {

// Takes a resource from a page's description to the disk, as the suite does before it inserts one.
QString fetch(const QString &type, const QVariantMap &resInfo, const QByteArray &content)
{
    IKVantilResourceHandler *handler = coreLite()->createResourceHandler(type);
    require(handler, "there is no handler");

    KxResourcesHandlerArgs args{type, "1001", {{"resInfo", resInfo}}};
    const QString error = handler->checkArgs(args);
    require(error.isEmpty(), error);
    handler->completeArgs(args);
    require(!handler->isResourceReady(args), "it is ready before its download");

    const KxResourcesDownloadPlan plan = handler->downloadPlan(args);
    require(carryOut(plan), "a download has failed");
    require(handler->isResourceReady(args), "it is not ready after its download");
    require(readFile(handler->resourceLocalPath(args)) == content, "it is not what was published");

    QStringList fileNames;
    for (const KxResourcesDownloadItem &item : plan.items)
        fileNames.append(item.fileName);
    const QDir home(zorn::dirs::officeHome());
    return fileNames.join(" and ") + " in "
        + QDir::cleanPath(home.relativeFilePath(plan.targetDir));
}

QString fetchTemplate(const LocalMarket &market)
{
    const QByteArray content = "a template";
    const QString url = publishResource(market, "template", "T1.docx", content);
    return fetch("template", {{"resourceUrl", url}, {"fileName", "Q3 report"}}, content);
}

QString fetchTextBox(const LocalMarket &market)
{
    const QByteArray content = "a text box";
    const QString url = publishResource(market, "textbox", "box.xml", content);
    const QVariantMap font{
        {"onlineFontUrl", publishResource(market, "font", "brush.zip", "a font")},
        {"fontInfo", QVariantMap{{"name", "Brush"}, {"id", "7"}}}};
    return fetch("textbox", {{"resourceUrl", url}, {"fontList", QVariantList{font}}}, content);
}

} // namespace

void tourResources(Tour &tour)
{
    tour.step("fetch a template", [&] { return fetchTemplate(tour.market()); });
    tour.step("fetch a text box with its font", [&] { return fetchTextBox(tour.market()); });
}
