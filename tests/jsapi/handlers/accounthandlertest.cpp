#include "suite/webpage.h"
#include "support/suitetest.h"

namespace {

class AccountHandler : public SuiteTest
{
protected:
    QJsonValue call(const QString &method, const QByteArray &params = "{}")
    {
        return page.call("common.safe.account." + method, json(params), method).value("result");
    }

    static QStringList reported(const char *field)
    {
        QStringList values;
        for (const QJsonObject &report : reports("vantil_common_plugin_login"))
            values.append(report[field].toString());
        return values;
    }

    WebPage page;
};

TEST_F(AccountHandler, APageSignsInAndOutAndEachStepIsReported)
{
    EXPECT_EQ(call("getUserInfo")["callstatus"], "error");

    call("login", "{'source':'banner', 'extraParams':{'bizSrc':'fonts', 'qrcode':1}}");
    EXPECT_EQ(page.waitFor("login"), json("{'callstatus':'ok', 'result':true}"));
    EXPECT_EQ(call("checkLoginState")["result"], true);
    EXPECT_EQ(call("getUserInfo")["result"]["userId"], "10001");
    EXPECT_EQ(call("getMerchandises")["result"], QJsonArray());
    EXPECT_EQ(call("showAccountListDlg")["result"], true);

    call("logout", "{'source':'menu'}");
    EXPECT_EQ(page.waitFor("logout"), json("{'callstatus':'ok', 'result':false}"));
    EXPECT_EQ(call("checkLoginState")["result"], false);

    EXPECT_EQ(reported("action"), QStringList({"login", "logined", "logout"}));
    EXPECT_EQ(reported("loginsrc"), QStringList({"banner", "banner", ""}));
    EXPECT_EQ(reported("bizsrc"), QStringList({"fonts", "fonts", ""}));
    EXPECT_EQ(reported("qrcode"), QStringList({"1", "1", ""}));
    EXPECT_EQ(reported("logoutsrc"), QStringList({"", "", "menu"}));
}

TEST_F(AccountHandler, AnExtraParameterReplacesTheSource)
{
    call("login", "{'source':'banner', 'extraParams':{'loginSrc':'extra'}}");
    EXPECT_EQ(reported("loginsrc"), QStringList("extra"));
}

TEST_F(AccountHandler, WhileTheApplicationQuitsNothingIsReported)
{
    call("checkLoginState");
    suite.quit();

    call("login");
    call("logout");
    ASSERT_TRUE(page.waitFor("logout"));
    EXPECT_EQ(reported("action"), QStringList());
}

} // namespace
