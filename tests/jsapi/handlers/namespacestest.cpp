#include "suite/webpage.h"
#include "support/suitetest.h"

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

#include <QMetaMethod>

namespace {

class Namespaces : public SuiteTest
{
protected:
    WebPage page;
};

QString webMethodsOf(const QObject &handler)
{
    QStringList names;
    for (int i = 0; i < handler.metaObject()->methodCount(); ++i) {
        const QMetaMethod method = handler.metaObject()->method(i);
        if (method.methodSignature().endsWith("(KxWebViewJSContext&)"))
            names.append(method.name());
    }
    names.removeDuplicates();
    return names.join(' ');
}

TEST_F(Namespaces, EachHasItsWebMethodsAndNoOthers)
{
    const QString account =
        "login logout checkLoginState getUserInfo showAccountListDlg getMerchandises";
    const QString event =
        "addEventListener removeEventListener removeEventListenerByCallbackName broadcastEvent";
    const QString payment = "openWithUrl openVantilUnifyPayDlg";
    const std::pair<const char *, QString> namespaces[] = {
        {"common.account", account},
        {"common.event", event + " addZelCombConfigListener"},
        {"common.payment", payment},
        {"common.plugin", "getAppInfoList isPluginConfiguredOrCanUse"},
        {"common.safe.account", account},
        {"common.safe.event", event},
        {"common.safe.network", "httpRequest"},
        {"common.safe.payment", payment},
        {"common.safe.profile", "getBrowserTraceId"},
        {"common.safe.report", "dataWarehouseSend"},
        {"common.safe.skin", "getSkinHintConfig getSkinColorConfig"},
        {"common.safe.vorazavavo", "getAppInfo"},
        {"common.safe.webview", "setClipboardData getClipboardData"},
        {"vantil.halv.ai", "openOrvoAIGC openOrviAIGC openFlowvaneAIGC"},
    };
    for (const auto &[name, methods] : namespaces) {
        SCOPED_TRACE(name);
        QObject parent;
        const KxWebViewJSApiHandler *handler = coreLite()->getJsApiHandler(name, &parent, &page);
        ASSERT_TRUE(handler);
        EXPECT_EQ(webMethodsOf(*handler), methods);
        EXPECT_EQ(handler->parent(), &parent);
        EXPECT_NE(coreLite()->getJsApiHandler(name, &parent, &page), handler);
    }
}

TEST_F(Namespaces, ACallByNameReachesNothingElse)
{
    for (const char *name : {
             "",
             "login",
             "common.safe.login",
             "Common.Account.login",
             "common.account.",
             "common.account.deleteLater",
             "common.account.deleteLater()",
             "common.account.destroyed",
             "common.event.onZelCombConfigNotify",
             "common.safe.event.addZelCombConfigListener",
             "common.safe.event.broadcastEventToCurrentWebview",
         }) {
        EXPECT_FALSE(page.dispatch(name, {})) << name;
    }
    EXPECT_FALSE(page.dispatch(QString::fromLatin1("common.account.deleteLater()\0", 29), {}));
}

TEST_F(Namespaces, SafeHandlersPassTheirCallsOn)
{
    const auto result = [this](const QString &method, const QByteArray &params = "{}") {
        const QJsonObject reply = page.call("common.safe." + method, json(params));
        EXPECT_EQ(reply["result"]["callstatus"], "ok") << method;
        return reply["result"]["result"];
    };

    result("webview.setClipboardData", "{'text':'模板'}");
    EXPECT_EQ(result("webview.getClipboardData"), "模板");

    result("report.dataWarehouseSend", "{'eventName':'shown', 'fields':{'count':3}}");
    EXPECT_EQ(reports("shown"), QList{json("{'count':'3'}")});

    EXPECT_EQ(result("skin.getSkinHintConfig")["skinName"], "light");
    EXPECT_EQ(result("skin.getSkinColorConfig", "{'tokens':['zu-color-state-hover', 'none']}"),
              json("{'zu-color-state-hover':'#0000000f'}"));

    EXPECT_EQ(result("vorazavavo.getAppInfo")["appName"], "orvi");
    EXPECT_EQ(result("profile.getBrowserTraceId").toString().size(), 32);
}

} // namespace
