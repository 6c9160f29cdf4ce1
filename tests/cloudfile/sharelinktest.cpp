#include "drivetest.h"

#include <QUrl>

using testing::ElementsAre;
using Values = LocalDrive::Values;

namespace {

constexpr char kIdentity[] = "getUserIdentityInfo";
constexpr char kFileInfo[] = "getFileInfoV5";
constexpr char kShareInfo[] = "getShareInfoByIdV5";
constexpr char kSecureInfo[] = "getSecureFileInfo";
constexpr char kCollaborate[] = "setupLinkPermissionV5";
constexpr char kRanges[] = "getCompanyPermissionRanges";
constexpr char kCompanyLink[] = "openShareDCM";
constexpr char kCommonLink[] = "operationShareLinkV5";

NimbIpcResult response(const QByteArray &text, int state = 0)
{
    return ipcResponse(state, json(text));
}

class ShareLink : public DriveTest
{
protected:
    QVariantMap open(const QString &groupId = {})
    {
        const CallLog<bool, QVariantMap> answered;
        MODULE_EXPORT(OpenCloudFileSharelink)(fileId, groupId, answered);
        EXPECT_EQ(answered.count(), 0);
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_EQ(answered.count(), 1);
        EXPECT_EQ(answered.last<1>().keys(),
                  QStringList(answered.last<0>() ? "linkInfo" : "errorInfo"));
        return answered.last<1>();
    }

    QVariantMap openLink(const QString &groupId = {}) { return open(groupId)["linkInfo"].toMap(); }

    const QString fileId = putInDrive({}, "a.txt");
    const QString url = QUrl::fromLocalFile(homePath("drive/10001/files/a.txt")).toString();
};

TEST_F(ShareLink, IsMadeOnceAndThenFound)
{
    const QVariantMap link{
        {"link_url", url}, {"status", "open"}, {"range", "anyone"}, {"permission", "write"}};
    EXPECT_EQ(openLink(), link);
    EXPECT_THAT(driveSpy.methods(),
                ElementsAre(kIdentity, kFileInfo, kShareInfo, kSecureInfo, kCommonLink));

    // The drive makes links with collaboration off. The second chain turns it on, the third only
    // reads.
    EXPECT_EQ(openLink(), link);
    EXPECT_EQ(openLink(), link);
    EXPECT_THAT(driveSpy.methods().mid(9),
                ElementsAre(kCollaborate, kIdentity, kFileInfo, kShareInfo, kSecureInfo));

    const std::pair<const char *, Values> requests[] = {
        {kIdentity, {{"forceRpc", "true"}, {"userId", "10001"}}},
        {kFileInfo,
         {{"fileId", fileId},
          {"bizSource", "newshare2022"},
          {"reqKeyExtend", "newshare2022"},
          {"include", "group"},
          {"review", "true"}}},
        {kSecureInfo, {{"groupId", DriveStore::kGroupId}, {"fileId", fileId}}},
        {kCommonLink,
         {{"fileId", fileId},
          {"range", "anyone"},
          {"permission", "write"},
          {"status", "open"},
          {"reset", "false"},
          {"clink", "true"}}},
        {kCollaborate,
         {{"linkId", fileId},
          {"range", ""},
          {"permission", ""},
          {"status", ""},
          {"cooperationStatus", "collaboration_on"}}},
    };
    for (const auto &[method, arguments] : requests)
        EXPECT_EQ(driveSpy.ipcArguments(method), arguments) << method;
}

TEST_F(ShareLink, ACompanysFileGetsTheCompanysRange)
{
    driveSpy.answer(kFileInfo,
                    response("{'fileinfo':{'groupid':1}, 'groupinfo':{'corpid':6000000}}"));
    EXPECT_EQ(
        openLink("callers"),
        QVariantMap(
            {{"link_url", url}, {"status", "open"}, {"rangeId", 3}, {"permission", "write"}}));
    EXPECT_EQ(driveSpy.ipcArguments(kRanges), Values({{"groupId", "callers"}}));
    EXPECT_EQ(driveSpy.ipcArguments(kCompanyLink),
              Values({{"fileId", fileId},
                      {"groupId", "callers"},
                      {"compoundId", "0"},
                      {"compoundName", "Everyone in the company"},
                      {"compoundType", "preset"},
                      {"period", "0"},
                      {"range", "3"}}));
}

TEST_F(ShareLink, ASecureFileGetsAClosedLinkWhichNeedsNoAddress)
{
    signInAtCompany("42");
    driveSpy.answer(kSecureInfo, response("{'secure_guid':'g'}"));
    driveSpy.answer(kCommonLink, response("{}"));
    EXPECT_EQ(
        openLink(),
        QVariantMap(
            {{"link_url", ""}, {"status", "close"}, {"range", "anyone"}, {"permission", "write"}}));
    EXPECT_EQ(driveSpy.ipcArguments(kCommonLink)["status"], "close");
}

TEST_F(ShareLink, TheExistingLinkDecidesWhatIsLeftToDo)
{
    driveSpy.answer(kCollaborate, response("{'result':'OK'}", 1));
    const struct
    {
        QByteArray shareInfo;
        QStringList furtherCalls;
        QString status;
    } cases[] = {
        {"{'linkinfo':{'link_url':'u', 'status':'a'}}", {}, "a"},
        {"{'clink':{'link_url':'u', 'collaboration_switch':'OPEN'}}", {}, ""},
        {"{'clink':{'link_url':'u', 'collaboration_switch':1}}", {kCollaborate}, ""},
        {"{'clink':{}, 'linkinfo':{'link_url':'u'}}", {kCollaborate, kCommonLink}, "open"},
        {"{'linkinfo':{'status':'expired'}}", {kCommonLink}, "open"},
        {"{'linkinfo':{'status':'expired', 'group_corpid':9}}", {kRanges, kCompanyLink}, "expired"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.shareInfo.constData());
        const int firstFurther = driveSpy.methods().size() + 4;
        driveSpy.answer(kShareInfo, response(row.shareInfo));
        EXPECT_EQ(openLink().value("status", "failed"), row.status);
        EXPECT_EQ(driveSpy.methods().mid(firstFurther), row.furtherCalls);
    }
}

class ShareLinkFault : public ShareLink
{
protected:
    // Sets the next chain on a way that leads through the method.
    void leadTo(const QString &method)
    {
        driveSpy.forgetRules();
        if (method == kCollaborate)
            driveSpy.answer(kShareInfo, response("{'clink':{}}"));
        if (method == kRanges || method == kCompanyLink)
            driveSpy.answer(kFileInfo, response("{'groupinfo':{'corpid':'42'}}"));
    }
};

TEST_F(ShareLinkFault, ACallThatFailsOrIsNotAcceptedFreesTheFile)
{
    for (const QString method : {kIdentity, kFileInfo, kShareInfo, kSecureInfo, kCollaborate,
                                 kRanges, kCompanyLink, kCommonLink}) {
        leadTo(method);
        driveSpy.refuse(method);
        EXPECT_EQ(open()["errorInfo"], method + " ipc failed");
        driveSpy.answerBytes(method, "no struct");
        EXPECT_EQ(open()["errorInfo"], method + " ipc failed");
        EXPECT_EQ(logLines("::onReply] " + method).size(), 2);
    }
    driveSpy.forgetRules();
    EXPECT_EQ(openLink()["link_url"], url);
}

TEST_F(ShareLinkFault, ARefusalIsPassedOnInItsStepsWords)
{
    const NimbIpcResult refusal = response("{'result':'%2'}", 7);
    const std::tuple<const char *, NimbIpcResult, QString> cases[] = {
        {kIdentity, ipcResult(0), ""},
        {kIdentity, ipcResult(7), "getUserIdentityInfo rpc request failed"},
        {kIdentity, ipcResult(0, {{"verify_result", "abc"}}),
         "getUserIdentityInfo success,but result is not verified"},
        {kIdentity, ipcResult(0, {{"verify_result", "2"}}),
         "getUserIdentityInfo success,but result is verifing"},
        {kFileInfo, refusal, "getFileInfoV5 failed ,result : %2"},
        {kFileInfo, ipcResult(0), "getFileInfoV5 failed ,result : "},
        {kShareInfo, refusal, "getShareInfoByIdV5 rpc failed , result:%2"},
        {kSecureInfo, response("{}"), "getSecureFileInfo rpc failed, result:"},
        {kCollaborate, response("{}"), "setupLinkPermissionV5 rpc failed, result:{}"},
        {kRanges, refusal,
         R"(getCompanyPermissionRanges rpc failed, state:7 response:{"result":"%2"})"},
        {kCompanyLink, response("{}"), "openShareDCM rpc request failed, state:0 result:{}"},
        {kCommonLink, response("{}"), "operationShareLinkV5 rpc request failed, state:0 result:{}"},
        {kCommonLink, refusal,
         R"(operationShareLinkV5 rpc request failed, state:7 result:{"result":"%2"})"},
    };
    for (const auto &[method, reply, text] : cases) {
        leadTo(method);
        driveSpy.answer(method, reply);
        EXPECT_EQ(open().value("errorInfo", "succeeded"), text);
    }
}

TEST_F(ShareLink, OfTwoFailuresSideBySideTheFirstIsAnsweredAfterBoth)
{
    driveSpy.hold(kShareInfo);
    driveSpy.answer(kSecureInfo, ipcResult(0), false);
    const CallLog<bool, QVariantMap> answered;
    MODULE_EXPORT(OpenCloudFileSharelink)(fileId, {}, answered);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(answered.count(), 0);

    answer(driveSpy.call(kShareInfo), ipcResult(0), false);
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.last<1>()["errorInfo"], "getSecureFileInfo ipc failed");
}

TEST_F(ShareLink, CallersOfOneFileShareAChainAndMayAskAgain)
{
    QStringList heard;
    const auto note = [&](const QString &caller) {
        return [&heard, caller](bool ok, const QVariantMap &) {
            heard.append(caller + (ok ? " ok" : " failed"));
        };
    };
    const auto ask = MODULE_EXPORT(OpenCloudFileSharelink);
    ask(fileId, {}, [&](bool ok, const QVariantMap &info) {
        note("first")(ok, info);
        ask(fileId, {}, note("again"));
    });
    ask("404", {}, note("other file"));
    ask(fileId, "ignored", note("second"));
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_THAT(heard, ElementsAre("other file failed", "first ok", "second ok", "again ok"));
    EXPECT_EQ(driveSpy.calls(kIdentity).size(), 3);
    EXPECT_EQ(driveSpy.ipcArguments(kSecureInfo)["groupId"], DriveStore::kGroupId);
}

TEST_F(ShareLink, WithoutItsReceiverTheManagerSendsNothing)
{
    open();
    const QStringList sent = driveSpy.methods();
    for (QObject *child : suite.application().findChildren<QObject *>()) {
        if (child->inherits("KxNimbAsyncReceiverEx"))
            delete child;
    }

    const CallLog<bool, QVariantMap> answered;
    MODULE_EXPORT(OpenCloudFileSharelink)(fileId, {}, answered);
    ASSERT_TRUE(answered.wait());
    EXPECT_EQ(answered.last<1>()["errorInfo"], "KxNimbAsyncReceiverEx null");
    EXPECT_EQ(driveSpy.methods(), sent);
}

TEST_F(ShareLink, AChainThatStillWaitsGoesWithTheApplication)
{
    driveSpy.hold(kSecureInfo);
    const CallLog<bool, QVariantMap> stuck;
    MODULE_EXPORT(OpenCloudFileSharelink)(fileId, {}, stuck);
    driveSpy.call(kSecureInfo);

    // After the quit a new manager serves the file.
    suite.quit();
    driveSpy.forgetRules();
    EXPECT_EQ(openLink()["link_url"], url);
    EXPECT_EQ(stuck.count(), 0);
}

} // namespace
