#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QProcess>

namespace {

class PageCommand : public PlainApplicationTest
{
protected:
    void SetUp() override { host.start(zorn::dirs::frameworks("vantil-host"), {"page"}); }

    QByteArray nextLine()
    {
        EXPECT_TRUE(waitUntil([this] { return host.canReadLine(); }));
        return host.readLine().trimmed();
    }

    int endInput()
    {
        host.closeWriteChannel();
        EXPECT_TRUE(host.waitForFinished(kWaitTimeoutMs));
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        return host.exitCode();
    }

    QProcess host;
};

TEST_F(PageCommand, AnswersWhileItsInputIsOpenAndFinishesItsWorkAfterwards)
{
    host.write(R"({"call":"common.safe.account.logout","callback":"out"})"
               "\n");
    EXPECT_EQ(nextLine(), R"({"reply":{}})");
    EXPECT_EQ(nextLine(), R"({"function":"out","data":{"callstatus":"ok","result":false}})");

    host.write(R"({"call":"common.safe.account.login","callback":"\"登录\""})");
    EXPECT_EQ(endInput(), 0);
    EXPECT_EQ(nextLine(), R"({"reply":{}})");
    EXPECT_EQ(json(nextLine())["function"], "\"登录\"");
    EXPECT_EQ(host.readAllStandardOutput(), "");
    EXPECT_EQ(host.readAllStandardError(), "");
}

TEST_F(PageCommand, ALargeIdKeepsItsDigits)
{
    host.write(R"(
{"call":"common.event.addEventListener","params":{"eventName":"e","callbackName":"f"}}
{"call":"common.event.broadcastEvent","params":{"eventName":"e","data":[9007199254740993]}}
)");
    EXPECT_EQ(endInput(), 0);
    EXPECT_THAT(host.readAllStandardOutput().toStdString(),
                testing::HasSubstr("[9007199254740993]"));
}

TEST_F(PageCommand, ABadLineIsNamedAndTheRestIsStillServed)
{
    host.write(R"(nonsense
[]

{"call":"common.safe.account.deleteLater"}
{"call":"common.safe.account.checkLoginState"}
)");
    EXPECT_EQ(endInput(), 2);
    EXPECT_EQ(host.readAllStandardOutput().trimmed(),
              R"({"reply":{"result":{"callstatus":"ok","result":true}}})");
    EXPECT_THAT(host.readAllStandardError().toStdString(),
                testing::MatchesRegex("vantil-host: line 1: not JSON[^\n]*\n"
                                      "vantil-host: line 2: expected an object[^\n]*\n"
                                      "vantil-host: line 4: [^\n]*deleteLater\"\n"));
}

} // namespace
