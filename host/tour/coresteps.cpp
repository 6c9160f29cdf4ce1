#include "suite/broadcasts.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <kvantilcorelite/ikvantilaccount.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kzelcomb.h>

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

QString signIn()
{
    IKVantilAccount *account = coreLite()->getAccount();
    const CallLog<> confirmed;
    require(account->login({{"loginSrc", "tour"}}, confirmed), "the request was not taken");
    require(confirmed.wait() && account->isLoggedIn(), "it was never confirmed");
    return "user " + account->userId();
}

} // namespace

void tourCore(Tour &tour)
{
    tour.step("core", "load the module", loadModule);
    tour.step("core", "read the remote configuration", readRemoteConfiguration);
    tour.step("core", "broadcast to a second process", broadcastToSecondProcess);
    tour.step("account", "sign in", signIn);
}
