#include "drivetest.h"

using namespace orvo::nimb;
using testing::ElementsAre;

namespace {

constexpr char kForbidden[] = R"([{"status":"ip_forbidden"}])";

GetWorkspaceStatusResult workspace(const std::string &id, const std::string &viewStatus,
                                   int state = 0)
{
    GetWorkspaceStatusResult reply;
    reply.state = state;
    reply.companyId = "42";
    reply.workspaces.resize(2);
    reply.workspaces[0].id = "42";
    reply.workspaces[1].id = id;
    reply.workspaces[1].properties = {{"viewStatus", viewStatus}};
    return reply;
}

GetCorpSpecialResult corpGroup(const std::string &id, const std::string &type, int state = 0)
{
    GetCorpSpecialResult reply;
    reply.state = state;
    reply.groups.resize(2);
    reply.groups[0].id = "1";
    reply.groups[1].id = id;
    reply.groups[1].type = type;
    return reply;
}

class CloudStorage : public DriveTest
{
protected:
    static std::pair<qint64, qint64> space()
    {
        const CallLog<QString, qint64, qint64> answered;
        const QString requestId = MODULE_EXPORT(GetCloudStorageInfo)(answered);
        EXPECT_TRUE(answered.wait());
        EXPECT_EQ(answered.last<0>(), requestId);
        return {answered.last<1>(), answered.last<2>()};
    }

    static bool askForbidden()
    {
        const CallLog<bool> answered;
        MODULE_EXPORT(GetPersonalWorkspaceForbid)(answered);
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_EQ(answered.count(), 1);
        return answered.last<0>();
    }
};

TEST_F(CloudStorage, SpaceComesFromTheServiceOrElseFromWhatTheSuiteStored)
{
    putInDrive("a", "b.txt", "12345");
    EXPECT_THAT(space(), testing::Pair(5, DriveStore::kCapacity));
    EXPECT_EQ(driveSpy.argument<GetStorageInfoArg>("getStorageInfo").userId, "10001");

    GetStorageInfoResult failed;
    failed.state = 7;
    failed.usedSpace = 9;
    driveSpy.answer("getStorageInfo", failed);
    EXPECT_THAT(space(), testing::Pair(0, 0));

    setCloudSetting("usedsize", 11);
    setCloudSetting("totalsize", "6000000000");
    driveSpy.answerBytes("getStorageInfo", "no struct");
    EXPECT_THAT(space(), testing::Pair(11, 6000000000));
}

TEST_F(CloudStorage, RepliesFindTheirOwnCallOnce)
{
    driveSpy.hold("getStorageInfo");
    const CallLog<QString, qint64, qint64> answered;
    const QString first = MODULE_EXPORT(GetCloudStorageInfo)(answered);
    const QString second = MODULE_EXPORT(GetCloudStorageInfo)(answered);

    GetStorageInfoResult reply;
    for (const int index : {1, 1, 0, 1, 0}) {
        ++reply.usedSpace;
        answer(driveSpy.call("getStorageInfo", index), reply);
    }
    EXPECT_NE(first, second);
    EXPECT_THAT(answered.calls(), ElementsAre(std::tuple(second, 1, 0), std::tuple(first, 3, 0)));
}

TEST_F(CloudStorage, OnlyTheExactStatusOfThePersonalWorkspaceForbidsIt)
{
    const std::tuple<const char *, GetWorkspaceStatusResult, bool> cases[] = {
        {"forbidden", workspace("0", kForbidden), true},
        {"another workspace", workspace("00", kForbidden), false},
        {"letter case", workspace("0", R"([{"status":"IP_forbidden"}])"), false},
        {"not the first", workspace("0", R"([1,{"status":"ip_forbidden"}])"), false},
        {"no array", workspace("0", R"({"status":"ip_forbidden"})"), false},
        {"failed", workspace("0", kForbidden, 1), false},
    };
    for (const auto &[name, reply, forbidden] : cases) {
        driveSpy.answer("getWorkspaceStatus", reply);
        EXPECT_EQ(askForbidden(), forbidden) << name;
    }

    // The start-up asked too. Each reply but the failed one leads on to the company's group.
    EXPECT_EQ(driveSpy.calls("getCorpSpecial").size(), 6);
    EXPECT_EQ(driveSpy.argument<GetCorpSpecialArg>("getCorpSpecial").companyId, "42");
    EXPECT_THAT(logLines("Method:"),
                ElementsAre("[kvantilcorelite] Method: getWorkspaceStatus \\n"));

    const auto sent = driveSpy.argument<GetWorkspaceStatusArg>("getWorkspaceStatus");
    EXPECT_THAT(sent.statusList, ElementsAre("active"));
    EXPECT_EQ(sent.fields, "name,role_id");
    EXPECT_THAT(sent.extraParam, ElementsAre(testing::Pair("withPrivate", "true")));
}

TEST_F(CloudStorage, TheCachedStateFollowsSignInsAndSurvivesASignOut)
{
    EXPECT_FALSE(MODULE_EXPORT(IsPersonalWorkspaceForbid)());
    EXPECT_EQ(MODULE_EXPORT(CorpSpecialGroupId)(), "0");

    driveSpy.answer("getWorkspaceStatus", workspace("0", kForbidden));
    EXPECT_TRUE(askForbidden());
    EXPECT_FALSE(MODULE_EXPORT(IsPersonalWorkspaceForbid)());

    signInAtCompany("42");
    ASSERT_TRUE(waitUntilIdle());
    const QStringList sent = driveSpy.methods();
    suite.signOut();
    const CallLog<bool> dropped;
    MODULE_EXPORT(GetPersonalWorkspaceForbid)(dropped);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(MODULE_EXPORT(IsPersonalWorkspaceForbid)());
    EXPECT_EQ(MODULE_EXPORT(CorpSpecialGroupId)(), DriveStore::kGroupId);

    MODULE_EXPORT(GetCorpSpecialGroupId)("42", [&](const QString &) { dropped(true); });
    EXPECT_EQ(MODULE_EXPORT(CorpSpecialGroupId)(), "0");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(driveSpy.methods(), sent);
}

TEST_F(CloudStorage, TheCompanyGroupIsTheOneOfExactlyItsType)
{
    driveSpy.refuse("getWorkspaceStatus");
    const std::pair<GetCorpSpecialResult, QString> cases[] = {
        {corpGroup("77", "corpspecial"), "77"},   {corpGroup("77", "CorpSpecial"), "0"},
        {corpGroup("77", "corpspecials"), "0"},   {corpGroup("", "corpspecial"), "0"},
        {corpGroup("77", "corpspecial", 1), "0"},
    };
    for (const auto &[reply, groupId] : cases) {
        driveSpy.answer("getCorpSpecial", reply);
        const CallLog<QString> answered;
        MODULE_EXPORT(GetCorpSpecialGroupId)("42", answered);
        ASSERT_TRUE(answered.wait());
        EXPECT_EQ(answered.last<0>(), groupId) << reply;
        EXPECT_EQ(MODULE_EXPORT(CorpSpecialGroupId)(), groupId) << reply;
    }
}

TEST_F(CloudStorage, EmptyCallbacksAreSkipped)
{
    const QString fileId = putInDrive({}, "a.txt");
    MODULE_EXPORT(GetCloudStorageInfo)({});
    MODULE_EXPORT(GetPersonalWorkspaceForbid)({});
    MODULE_EXPORT(GetCorpSpecialGroupId)("42", {});
    MODULE_EXPORT(UploadFileToCloud)({}, scratchPath("missing"), {}, {}, {}, {});
    MODULE_EXPORT(DownloadFile)("1", scratchPath("a"), {}, {}, {});
    MODULE_EXPORT(OpenCloudFileSharelink)(fileId, {}, {});
    MODULE_EXPORT(DeleteCloudFile)({}, fileId, {});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(driveFiles(), QStringList());
}

TEST_F(CloudStorage, AfterTheQuitANewClientServesASignedOutUser)
{
    driveSpy.answer("getWorkspaceStatus", workspace("0", kForbidden));
    ASSERT_TRUE(waitUntil(MODULE_EXPORT(IsPersonalWorkspaceForbid)));

    suite.quit();
    EXPECT_FALSE(MODULE_EXPORT(IsPersonalWorkspaceForbid)());
    space();
    EXPECT_EQ(driveSpy.calls("getWorkspaceStatus").size(), 1);
    EXPECT_EQ(driveSpy.argument<GetStorageInfoArg>("getStorageInfo").userId, "");
}

using CloudWithoutSuite = PlainApplicationTest;

TEST_F(CloudWithoutSuite, NoCallIsAccepted)
{
    const CallLog<QString, UploadFileState> heard;
    const CallLog<bool, QVariantMap> shared;
    MODULE_EXPORT(UploadFileToCloud)("a", "b", {}, heard, heard, heard);
    MODULE_EXPORT(OpenCloudFileSharelink)("1", {}, shared);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(heard.count(), 0);
    EXPECT_EQ(logLines("asyncCallEx uploadFileToCloud").size(), 1);
    EXPECT_EQ(shared.last<1>()["errorInfo"], "getUserIdentityInfo ipc failed");
}

} // namespace
