#include "market/routes.h"
#include "suite/broadcasts.h"
#include "suite/files.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "suite/zipwriter.h"
#include "tour.h"

#include <khalvard/khalvorvopage.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kzelcomb.h>

#include <QDir>
#include <QFileInfo>

namespace {

QString loadModule()
{
    require(coreLite(), "there is no interface");
    return QFileInfo(Module::filePath()).fileName();
}

QString readRemoteConfiguration()
{
    constexpr int kModuleId = 7;
    const QJsonObject published{{"banner", "spring"}};
    KZelcomb::getInstance()->publish(kModuleId, {1, {KZelcombItem::fromJson(published)}});

    const QJsonObject config = coreLite()->getZelCombConfig(kModuleId);
    require(config == published, "it is not what was published");
    return JsonHelper::convertQJsonToString(config);
}

QString broadcastToSecondProcess()
{
    PeerProcess peer;
    require(peer.launch(), "the second process did not start");

    const BroadcastHandler answers("pong");
    const QVariantMap data{{"greeting", "你好"}};
    broadcast("ping", data);
    require(answers.wait() && answers.messages().first() == data, "it did not send the data back");
    return "it answered " + JsonHelper::variantMapSerialize(data);
}

QString downloadFont(const LocalMarket &market)
{
    const QByteArray glyphs = "the outlines of a typeface";
    publishResource(market, "cloudfont", "42", zipOf({{"Spring.ttf", glyphs}}));

    const CallLog<QString, kvantilresnetwork::DownloadSuccessInfo> downloaded;
    MODULE_EXPORT(DownloadResource)("42", vantil::download::Font, {}, downloaded, {});
    require(waitUntilIdle() && downloaded.count() == 1, "the download failed");

    const QString font = "cloudfont42/Spring.ttf";
    const QDir folder = QFileInfo(downloaded.last<1>().localPath).dir();
    require(readFile(folder.filePath(font)) == glyphs, "it was not unzipped");
    return "unzipped to " + font;
}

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

} // namespace

void tourCore(Tour &tour)
{
    tour.step("load the module", loadModule);
    tour.step("read the remote configuration", readRemoteConfiguration);
    tour.step("broadcast to a second process", broadcastToSecondProcess);
    tour.step("download a font", [&] { return downloadFont(tour.market()); });
    tour.step("pass on a command line",
              [&] { return passCommandLine(*tour.suite().mainWindow().centralArea()); });
}
