/*
 * Tests signing in and out through the account interface, once with the account SDK and once with
 * the cloud service in its place. A sign-in completes in the event loop, so the tests start it,
 * wait for a callback or for idleness, and then compare the user, the reports and the log. Signals
 * of the SDK are emitted by hand where a change of privileges is needed.
 */
#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilaccount.h>
#include <tlxlite/account/kaccountsdkproxy.h>

namespace {

// The string-based connections below need a slot that moc knows, hence a class with Q_OBJECT in a
// source file and the include of the .moc file at its end.
class Counter : public QObject
{
    Q_OBJECT

public:
    int count = 0;

public slots:
    void increment() { ++count; }
};

QStringList loginActions()
{
    QStringList actions;
    for (const QJsonObject &report : reports("vantil_common_plugin_login"))
        actions.append(report["action"].toString());
    return actions;
}

class Account : public SuiteTest
{
protected:
    IKVantilAccount *account = coreLite()->getAccount();
    KAccountSdkProxy *sdk = suite.application().getAccountSDK();
};

TEST_F(Account, ASignInIsConfirmedReportedAndCalledBack)
{
    const CallLog<> confirmed;
    ASSERT_TRUE(account->login({{"loginSrc", "banner"}, {"bizSrc", "fonts"}}, confirmed));
    // Nothing has run the event loop yet, so the call itself must not have signed anybody in.
    EXPECT_FALSE(account->isLoggedIn());
    ASSERT_TRUE(confirmed.wait());

    EXPECT_TRUE(account->isLoggedIn());
    EXPECT_EQ(account->userId(), "10001");
    EXPECT_EQ(logLines("[KAccountSdkProxy] confirmed").size(), 1);
    EXPECT_EQ(logLines(R"("src":"commonweb")").size(), 1);
    // An assertion that stops the test, because last() below needs a report to exist.
    ASSERT_EQ(loginActions(), QStringList({"login", "logined"}));
    EXPECT_EQ(reports("vantil_common_plugin_login").last(),
              json("{'version':'1.0', 'action':'logined', 'islogin':'1', 'isswitching':'0', "
                   "'loginsrc':'banner', 'logoutsrc':'', 'from':'', 'qrcode':'', 'bizsrc':'fonts', "
                   "'bizsrcdetail':'', 'plugin':'kvantilcorelite'}"));

    ASSERT_TRUE(account->logout({{"logoutSrc", "menu"}}));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(account->userId(), "");
    EXPECT_EQ(reports("vantil_common_plugin_login").last()["logoutsrc"], "menu");
    // Still one: signing out must not call the sign-in's callback a second time.
    EXPECT_EQ(confirmed.count(), 1);
}

// Both sign-ins are under way before the event loop runs. The change that follows names the first,
// and the second callback is dropped instead of waiting for a later change.
TEST_F(Account, AChangeCompletesTheSignInThatItNamesAndDropsTheOthers)
{
    const CallLog<> first;
    const CallLog<> second;
    account->login({}, first);
    account->login({}, second);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 0);
}

TEST_F(Account, ASignInStartedFromACallbackCompletesToo)
{
    const CallLog<> second;
    // The new sign-in is added while the callback of the old one is running, so completing one
    // must not disturb or discard those added meanwhile.
    account->login({}, [&] { account->login({}, second); });
    EXPECT_TRUE(second.wait());
}

TEST_F(Account, ASignInOfAPageIsReportedButNotConfirmed)
{
    // Started at the SDK itself, as a page would do it, with the parameters handed to the account
    // afterwards under the same id.
    sdk->login({{"confirmId", "page"}});
    account->rememberLoginParams({{"confirmId", "page"}, {"loginSrc", "web"}});
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(loginActions(), QStringList({"login", "logined"}));
    EXPECT_EQ(logLines("confirmed"), QStringList());
}

TEST_F(Account, OnlyChangesOfTheNamedPrivilegesCallBack)
{
    QObject context;
    const CallLog<> changed;
    ASSERT_TRUE(account->connectPrivilegeInfoChangedWithDetail(&context, changed, {"fonts"}));

    // Neither list counts here: "Fonts" differs in case, and the match in the second argument is
    // not looked at.
    emit sdk->privilegeInfoChangedWithDetail({{"Fonts"}}, {{"fonts"}});
    EXPECT_EQ(changed.count(), 0);
    // The name occurs twice in one signal, which still makes one call.
    emit sdk->privilegeInfoChangedWithDetail({{"icons"}, {"fonts"}, {"fonts"}}, {});
    EXPECT_EQ(changed.count(), 1);

    ASSERT_TRUE(account->disconnectPrivilegeInfoChangedWithDetail(&context));
    emit sdk->privilegeInfoChangedWithDetail({{"fonts"}}, {});
    EXPECT_EQ(changed.count(), 1);
}

TEST(AccountWithoutSdk, FallsBackToTheCloudService)
{
    // Set ahead of the suite, so that it is in force when the suite starts.
    setSwitch("DisableAccountSdk");
    const Suite suite({});
    IKVantilAccount *account = coreLite()->getAccount();

    Counter changes;
    EXPECT_FALSE(account->isAccountSdkEnabled());
    EXPECT_FALSE(account->connectOnline(&changes, SLOT(increment())));
    ASSERT_TRUE(account->connectLoginInfoChanged(&changes, SLOT(increment())));

    const CallLog<> confirmed;
    // A "%2" in the value would be swallowed if the log line were filled in by chained arg()
    // calls. The line expected below shows it unchanged.
    ASSERT_TRUE(account->login({{"loginSrc", "banner"}, {"bizSrc", "%2"}}, confirmed));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(account->userId(), "10001");
    EXPECT_EQ(confirmed.count(), 0);
    EXPECT_EQ(
        logLines(),
        QStringList(
            {"[kvantilcorelite] login(cloudservice): banner",
             "[KCloudSvrProxy] login from banner: bizSrc:%2|bizSrcDetail:-|qrcode:-|from:-"}));

    ASSERT_TRUE(account->logout({}));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(account->isLoggedIn());
    // One change for the sign-in and one for the sign-out.
    EXPECT_EQ(changes.count, 2);
}

} // namespace

#include "accounttest.moc"
