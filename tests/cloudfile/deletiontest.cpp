#include "drivetest.h"

using namespace orvo::nimb;
using testing::ElementsAre;

namespace {

using Outcome = std::pair<bool, qint64>;

constexpr Outcome kDeleted{true, 0};
constexpr Outcome kNotReached{false, 1};

GetGroupInfoListResult groups(const std::vector<std::string> &types, int groupState = 0)
{
    GetGroupInfoListResult reply;
    for (const std::string &type : types) {
        GroupInfo &group = reply.groups.emplace_back();
        group.id = "group of " + type;
        group.type = type;
        group.state = GroupState::type(groupState);
    }
    return reply;
}

class CloudDeletion : public DriveTest
{
protected:
    static Outcome remove(const QString &cloudDir, const QString &fileId)
    {
        const CallLog<QString, bool, qint64> answered;
        const QString taskId = MODULE_EXPORT(DeleteCloudFile)(cloudDir, fileId, answered);
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_EQ(answered.count(), 1);
        EXPECT_EQ(answered.last<0>(), taskId);
        return {answered.last<1>(), answered.last<2>()};
    }
};

TEST_F(CloudDeletion, TheFileIsLookedForWhereThePathLeads)
{
    const struct
    {
        QString storedIn, path;
        Outcome outcome;
        bool isRemoved;
    } cases[] = {
        {"", "", kDeleted, true},
        {"甲|B", "甲|B", kDeleted, true},
        {"甲|B", "甲|B|", kDeleted, true},
        {"甲", "甲||B", kDeleted, true},
        {"甲|B", "甲", kDeleted, false},
        {"甲|B", "甲||", kDeleted, false},
        {"甲|B", "甲|b", kNotReached, false},
        {"甲|B", "甲|B|file", kNotReached, false},
        {"甲|B", "甲||B", kNotReached, false},
        {"甲|B", "|甲|B", kNotReached, false},
    };
    for (const auto &row : cases) {
        const QString fileId = putInDrive(row.storedIn, "file");
        EXPECT_EQ(remove(row.path, fileId), row.outcome) << row.path;
        EXPECT_EQ(suite.drive().store().findFile(fileId).has_value(), !row.isRemoved) << row.path;
    }
    EXPECT_EQ(logLines(R"(Method: getInfoList \n State: 1 \n)").size(), 4);
}

TEST_F(CloudDeletion, AFoldersIdRemovesNothing)
{
    putInDrive("a", "file");
    const DriveStore store = suite.drive().store();
    EXPECT_EQ(remove({}, store.idOf(store.pathFor({}, "a"))), kDeleted);
    EXPECT_EQ(driveSpy.calls("remove").size(), 0);
}

TEST_F(CloudDeletion, TheWalkStartsInTheFirstSpecialGroup)
{
    driveSpy.answer("getGroupInfoList", groups({"special"}), false);
    EXPECT_EQ(remove({}, "1"), kNotReached);
    for (const auto &unusable : {groups({"normal", "Special"}), groups({"special"}, -70000)}) {
        driveSpy.answer("getGroupInfoList", unusable);
        EXPECT_EQ(remove({}, "1"), kNotReached);
    }
    EXPECT_EQ(driveSpy.calls("getInfoList").size(), 0);

    // The drive does not know this group, so its listing fails.
    driveSpy.answer("getGroupInfoList", groups({"normal", "corpspecial", "special"}));
    EXPECT_EQ(remove({}, "1"), kNotReached);
    EXPECT_THAT(logLines("arg.groupId"),
                ElementsAre(R"([kvantilcorelite] Method: getInfoList \narg.userId 10001 \n )"
                            R"(arg.groupId group of corpspecial \n arg.parentId 0 \n)"));
    const auto listing = driveSpy.argument<GetInfoListArg>("getInfoList");
    EXPECT_EQ(std::tuple(listing.depth, listing.needSync, listing.usedV5),
              std::tuple(1, false, true));
}

TEST_F(CloudDeletion, TheRemovalsReplyDecides)
{
    const QString fileId = putInDrive({}, "file");
    const std::tuple<bool, int, std::string, Outcome> cases[] = {
        {true, 0, "OK", kDeleted},
        {true, 0, "locked", {false, 0}},
        {true, -9, "ok", {false, -9}},
        {false, 0, "", {false, 0}},
    };
    for (const auto &[ok, state, text, outcome] : cases) {
        RemoveResult reply;
        reply.state = state;
        reply.result = text;
        driveSpy.answer("remove", reply, ok);
        EXPECT_EQ(remove({}, fileId), outcome) << text;
    }
    EXPECT_EQ(logLines("Method: remove").size(), 3);

    RemoveArg expected;
    expected.userId = "10001";
    expected.groupId = DriveStore::kGroupId;
    expected.id = expected.fileId = fileId.toStdString();
    EXPECT_EQ(driveSpy.argument<RemoveArg>("remove"), expected);
}

} // namespace
