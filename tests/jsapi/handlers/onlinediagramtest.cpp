/*
 * Drives one page call that creates an empty diagram file in a group and opens it, against a local
 * server that records each request. The chain asks for a workspace if the user's company id is a
 * number, then for a group, then for a new file in that group. A test sets the user and the
 * server's answers first, makes the call through the fixture and waits until nothing is under way.
 * It then compares the requests, the opened pages and what the page was told. A success tells the
 * page nothing, so there the requests and the opened pages are the evidence.
 */
#include "suite/webpage.h"
#include "support/suitetest.h"

#include <tlxlite/account/klocalaccount.h>
#include <zorn/domains.h>

namespace {

constexpr char kOpenDiagram[] = "vantil.halv.ai.openFlowvaneAIGC";

// Compared with whole request targets, so the query and the order of its parts count.
constexpr char kWorkspace[] = "/compose/v1/users/self/workspaces?comp_status=active&fields=name";
constexpr char kPersonalGroup[] = "/api/groups/private";
// The company in this path is not the 42 that the tests give the user: this request follows a
// usable answer to the workspace request.
constexpr char kCompanyGroup[] = "/groups/v1/companies/300/users/self/groups/private";

// Puts the group in as it is, so a caller passes it already percent-encoded. An empty group leaves
// two slashes in a row, which some tests expect.
QString newFileIn(const QString &group)
{
    return "/api/v3/groups/" + group + "/files/new_empty";
}

// Lets JSON be written with single quotes: {'id':5} is sent as {"id":5}. The text can therefore
// hold no apostrophe of its own.
MarketResponse answerOf(QByteArray text, int status = 200)
{
    return MarketResponse::ofBytes(text.replace('\'', '"'), status);
}

class OnlineDiagram : public SuiteTest
{
protected:
    OnlineDiagram() { suite.signIn(); }

    // Changes only the company id of the signed-in user and signs in again. Call it before open(),
    // since the id decides whether a workspace is asked for.
    void joinCompany(const QString &companyId)
    {
        KUserInfo user = suite.account().user();
        user.companyId = companyId;
        suite.account().setUser(user);
        suite.signIn();
    }

    // Runs a call to its end. Returns what the page was told later.
    QList<QJsonObject> open(const QJsonObject &params = {{"name", "Plan.fvm"}})
    {
        WebPage page(&suite.mainWindow());
        // "failed" names the page function that hears of later errors. The call itself must return
        // an empty object, so a request that is refused at once fails here.
        EXPECT_EQ(page.call(kOpenDiagram, params, "failed"), QJsonObject());
        EXPECT_TRUE(waitUntilIdle());
        // The page goes when this returns, so its replies are collected only after the chain has
        // come to rest.
        return page.received("failed");
    }

    // In the order of the requests, each with its query.
    QStringList requestTargets() const
    {
        QStringList targets;
        for (const MarketRequest &request : marketSpy.requests())
            targets.append(request.target);
        return targets;
    }

    KHalvCentralArea &pages = *suite.mainWindow().centralArea();
};

TEST_F(OnlineDiagram, IsCreatedAndOpenedWithoutAReply)
{
    EXPECT_THAT(open(json("{'name':'Plan.fvm', 'action':'ai'}")), testing::IsEmpty());

    KHalvPage *flow = pages.pageByType(KHalvPage::FlowDiagram);
    ASSERT_TRUE(flow);
    // The file's id comes first, then that of its group.
    EXPECT_EQ(flow->subPages()->currentSubPage()->files, QStringList({"1", "1001"}));
    // The title carries the file's parameters as JSON. Both sides are parsed, so the order of the
    // keys does not matter.
    EXPECT_EQ(json(flow->windowTitle().toUtf8()),
              json("{'fileid':'1', 'groupid':'1001', 'parentid':'0', 'newPage':true, "
                   "'action':'ai'}"));
    // Counted before the second call below, so these lines belong to the first alone.
    EXPECT_EQ(logLines("[kvantilhalvaijshandler] newFlowvaneFile::Promise").size(), 3);

    // Without the action the file opens as a mind map, and the suffix is accepted in upper case.
    open(json("{'name':'Plan.FVM'}"));
    KHalvPage *mind = pages.pageByType(KHalvPage::MindMap);
    ASSERT_TRUE(mind);
    EXPECT_EQ(mind->subPages()->currentSubPage()->files, QStringList({"2", "1001"}));
}

TEST_F(OnlineDiagram, TheFormHoldsTheCleanedNameAndEncodesEveryValue)
{
    // Only the name is given: the category falls back to 0, the template is sent empty and
    // def_temp_id is left out.
    open({{"name", "a.fvm"}});
    // The nine characters before the first letter cannot stand in a file name and are dropped,
    // which leaves "a+b &é%1.fvm". An empty category stays empty instead of becoming 0, and a
    // number is sent as its digits.
    open({{"name", R"(\/:*?"<>|a+b &é%1.fvm)"},
          {"category", ""},
          {"template", 7},
          {"def_temp_id", "x=y"}});

    const QList<MarketRequest> requests = marketSpy.requests("new_empty");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body,
              "add_name_index=true&groupid=1001&name=a.fvm&parentid=0&flowvane_category=0"
              "&flowvane_template=");
    // In the cleaned name + becomes %2B, the space %20, & %26, é its two UTF-8 bytes %C3%A9, and %
    // %25. Unescaped, the & would begin another field.
    EXPECT_EQ(requests[1].body,
              "add_name_index=true&groupid=1001&name=a%2Bb%20%26%C3%A9%251.fvm&parentid=0"
              "&flowvane_category=&flowvane_template=7&flowvane_def_temp_id=x%3Dy");
}

TEST_F(OnlineDiagram, EachRequestGoesToItsOwnDomainWithItsHeaders)
{
    // One server stands in for three domains, so each gets a first path segment of its own by
    // which its requests can be told apart.
    for (const char *key : {"plussvr", "plus", "drive"})
        zorn::domains::setUrl(key, market().url() + '/' + key);
    // Takes the domain's segment off before the usual route is looked up: "/plus/api/x" becomes
    // "/api/x". The request is a copy, so the recorded one keeps its segment for the check below.
    marketSpy.intercept("/", [](MarketRequest request, const LocalMarket::Route &usual) {
        request.path = '/' + request.path.section('/', 2);
        return usual(request);
    });
    // A numeric company id makes the chain send all three requests, one to each domain.
    joinCompany("42");
    EXPECT_THAT(open(), testing::IsEmpty());

    QStringList seen;
    for (const MarketRequest &request : marketSpy.requests()) {
        const auto &headers = request.headers;
        EXPECT_EQ(headers["x-requested-with"], "XMLHttpRequest");
        EXPECT_TRUE(headers["user-agent"].startsWith("Mozilla/5.0 (Windows"));
        // The domain is the first segment of the path, and the origin is cut down to what follows
        // the server's own address. The second request shows that the two can differ: it goes to
        // plus and names drive as its origin.
        seen.append(QStringList{request.path.section('/', 1, 1),
                                headers["origin"].mid(market().url().size()),
                                headers["content-type"], headers["x-plugin"]}
                        .join(' '));
    }
    EXPECT_EQ(seen,
              QStringList({
                  "plussvr /plussvr/ application/json vantil_flowvane/1.0",
                  "plus /drive/ application/json vantil_flowvane/1.0",
                  "drive /drive/ application/x-www-form-urlencoded kvantilcorelite/1.0.0.0",
              }));
}

TEST_F(OnlineDiagram, ABadNameOrASignedOutUserIsRefusedAtOnce)
{
    WebPage page(&suite.mainWindow());
    // A name needs a suffix. "Plan." has an empty one, and in "a.b/Plan" the dot belongs to the
    // folder.
    for (const char *name : {"", "Plan", "Plan.", "a.b/Plan"}) {
        EXPECT_EQ(page.call(kOpenDiagram, {{"name", name}}),
                  json("{'callstatus':'error', 'errormsg':'input json invalid.', "
                       "'result':{'code':2}}"))
            << name;
    }

    const QJsonObject signedOut =
        json("{'callstatus':'error', 'errormsg':'user not logined', 'result':{'code':1}}");
    suite.signOut();
    EXPECT_EQ(page.call(kOpenDiagram, {{"name", "Plan.fvm"}}), signedOut);
    // Signed in again, so that the next refusal is due to the quit and not to the sign-out before
    // it.
    suite.signIn();
    suite.quit();
    EXPECT_EQ(page.call(kOpenDiagram, {{"name", "Plan.fvm"}}), signedOut);

    // Waits first, so that a request sent late by a refused call would still be seen.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(requestTargets(), QStringList());
}

TEST_F(OnlineDiagram, ANumericFileIdIsWrittenInDigits)
{
    // A string keeps its leading zeros, and 1e21 is written out although it exceeds 64 bits. The
    // last id is 2^53 + 1, which a double cannot hold: read as one it would become
    // 9007199254740992 and name another file.
    const std::pair<const char *, const char *> ids[] = {
        {"'007'", "007"},
        {"1000000", "1000000"},
        {"1e21", "1000000000000000000000"},
        {"9007199254740993", "9007199254740993"},
    };
    for (const auto &[sent, opened] : ids) {
        marketSpy.answer("new_empty", answerOf("{'id':" + QByteArray(sent) + '}'));
        open();
        // The pages of earlier rounds stay open, so the new one is the last.
        auto *newest = qobject_cast<KHalvPage *>(pages.widget(pages.count() - 1));
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->subPages()->currentSubPage()->files, QStringList({opened, "1001"}));
    }
}

TEST_F(OnlineDiagram, AFailedGroupRequestIsAnsweredTwiceAndEndsTheChain)
{
    marketSpy.answer(kPersonalGroup, answerOf("{'result':'SpaceFull'}", 503));
    const QList<QJsonObject> replies = open();

    ASSERT_EQ(replies.size(), 2);
    // A failed group request reaches the page twice in the same words, whereas a failed file
    // request reaches it once, as the next test shows.
    EXPECT_EQ(replies[0], replies[1]);
    EXPECT_EQ(replies[0]["callstatus"], "error");
    EXPECT_EQ(replies[0]["errormsg"], "cloud server api request error.");
    EXPECT_EQ(replies[0]["result"]["code"], 3);

    const QJsonObject info = replies[0]["result"]["errorInfo"].toObject();
    EXPECT_EQ(info.keys().join(' '),
              "bMd5Err bUnzipErr content description errorCode errorMsg httpStatusCode "
              "sdkErrorCode url");
    EXPECT_EQ(info["httpStatusCode"], 503);
    // Neither a new group request nor one for the file follows the failure.
    EXPECT_EQ(requestTargets(), QStringList(kPersonalGroup));
}

TEST_F(OnlineDiagram, AFileThatWasNotCreatedIsAnsweredOnce)
{
    // Code 4 stands for a result that contains "spacefull" in any case, whatever the HTTP status;
    // other failures give 3. An "ok" without an id and a body that is no JSON are failures too.
    const std::pair<MarketResponse, int> failures[] = {
        {answerOf("{'result':'denied'}", 403), 3},
        {answerOf("{'result':'companySPACEfull'}", 403), 4},
        {answerOf("{'result':'SpaceFull'}"), 4},
        {answerOf("{'result':'ok', 'id':null}"), 3},
        {answerOf("<html>"), 3},
    };
    for (const auto &[answer, code] : failures) {
        SCOPED_TRACE(answer.body.constData());
        marketSpy.answer("new_empty", answer);
        const QList<QJsonObject> replies = open();
        ASSERT_EQ(replies.size(), 1);
        EXPECT_EQ(replies[0]["result"]["code"], code);
        // The page gets the body as the server sent it, even where it could not be parsed.
        EXPECT_EQ(replies[0]["result"]["errorInfo"]["content"], QString(answer.body));
    }
    EXPECT_EQ(pages.count(), 0);
}

TEST_F(OnlineDiagram, AGroupIdThatNamesNoGroupIsAnsweredOnce)
{
    // With a known group this answer opens a file, as the numeric ids above show, so here the
    // missing group is what makes it fail.
    marketSpy.answer("new_empty", answerOf("{'id':5}"));
    // The answer to the new file shows that the failure is that of the file step; a group id of
    // dots sends no request, so nothing answers.
    const std::pair<QByteArray, QString> groups[] = {
        {"{}", "{\"id\":5}"},
        {"{'groupid':'..'}", ""},
    };
    for (const auto &[group, content] : groups) {
        SCOPED_TRACE(group.constData());
        marketSpy.answer(kPersonalGroup, answerOf("{'result':'ok', 'group':" + group + '}'));
        const QList<QJsonObject> replies = open();
        ASSERT_EQ(replies.size(), 1);
        EXPECT_EQ(replies[0]["result"]["code"], 3);
        EXPECT_EQ(replies[0]["result"]["errorInfo"]["content"], content);
    }
    // Both rounds together: an answer without a group id still sends the file request, with an
    // empty segment, while ".." stops the chain before it.
    EXPECT_EQ(requestTargets(), QStringList({kPersonalGroup, newFileIn(""), kPersonalGroup}));
    EXPECT_EQ(pages.count(), 0);
}

TEST_F(OnlineDiagram, AMissingNetworkObjectIsAFailure)
{
    uninstallPlugin("kvantilbase");
    // With a company the workspace request is the chain's first step, so that is where the object
    // is missed.
    joinCompany("42");

    const QList<QJsonObject> replies = open();
    // Answered twice, just as a group request that the server refuses.
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[0]["result"]["errorInfo"]["description"], "getVantilNetWork failed");
}

TEST_F(OnlineDiagram, AClosedPageStopsTheChainAndAWindowlessOneOpensNothing)
{
    const MarketSpy::Hold hold = marketSpy.hold(kPersonalGroup);
    {
        WebPage closed(&suite.mainWindow());
        closed.call(kOpenDiagram, {{"name", "Plan.fvm"}});
        // Waited for inside the block, so the page closes while its first request is unanswered.
        ASSERT_TRUE(marketSpy.waitForRequests(kPersonalGroup));
    }
    // The answer comes only now, to a chain whose page has gone. It must not go on to create a
    // file.
    hold.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(requestTargets(), QStringList(kPersonalGroup));

    WebPage windowless;
    windowless.call(kOpenDiagram, {{"name", "Plan.fvm"}});
    ASSERT_TRUE(waitUntilIdle());
    // The one file request is the second page's: without a window the file is still created, but
    // no page opens for it.
    EXPECT_EQ(marketSpy.requests("new_empty").size(), 1);
    EXPECT_EQ(pages.count(), 0);
}

// One way to find the group. A company whose workspace answer is refused or unusable falls back to
// the personal group. In a list the first group of type corpspecial wins: after a team with id 7,
// 80000000000 is taken and 9 is not. A list, even an empty one, hides a single group beside it,
// and a single group counts only if the result is exactly "ok".
struct GroupChoice
{
    const char *name;
    const char *companyId;
    // The request that is given another answer, if any.
    const char *pathPiece;
    // Used only where pathPiece is set.
    MarketResponse answer;
    // The complete list, in order. A group id stays one path segment, so "../x?%1#" is sent as
    // "..%2Fx%3F%251%23". Encoding cannot do that for "." and "..", so for these no file request
    // is sent.
    QStringList requests;
};

// clang-format off
const GroupChoice kGroupChoices[] = {
    {"personal user", "", nullptr, {},
     {kPersonalGroup, newFileIn("1001")}},
    {"company id that is no number", "acme", nullptr, {},
     {kPersonalGroup, newFileIn("1001")}},
    {"company user", "42", nullptr, {},
     {kWorkspace, kCompanyGroup, newFileIn("3001")}},
    {"no active workspace", "42", "workspaces", answerOf("{}"),
     {kWorkspace, kPersonalGroup, newFileIn("1001")}},
    {"malformed workspace", "42", "workspaces", answerOf("[300]"),
     {kWorkspace, kPersonalGroup, newFileIn("1001")}},
    {"workspace refused", "42", "workspaces", answerOf("{'workspace':300}", 500),
     {kWorkspace, kPersonalGroup, newFileIn("1001")}},
    {"first special group", "42", kCompanyGroup,
     answerOf("{'groups':[{'type':'team', 'group_id':7}, "
              "{'type':'corpspecial', 'group_id':'80000000000'}, "
              "{'type':'corpspecial', 'group_id':9}]}"),
     {kWorkspace, kCompanyGroup, newFileIn("80000000000")}},
    {"a list hides the single group", "", kPersonalGroup,
     answerOf("{'groups':[], 'result':'ok', 'group':{'groupid':'5'}}"),
     {kPersonalGroup, newFileIn("")}},
    {"single group without ok", "", kPersonalGroup,
     answerOf("{'result':'OK', 'group':{'groupid':'5'}}"),
     {kPersonalGroup, newFileIn("")}},
    {"group id stays one segment", "", kPersonalGroup,
     answerOf("{'result':'ok', 'group':{'groupid':'../x?%1#'}}"),
     {kPersonalGroup, newFileIn("..%2Fx%3F%251%23")}},
    {"a dot is no segment", "", kPersonalGroup,
     answerOf("{'result':'ok', 'group':{'groupid':'.'}}"),
     {kPersonalGroup}},
    {"two dots are no segment", "", kPersonalGroup,
     answerOf("{'result':'ok', 'group':{'groupid':'..'}}"),
     {kPersonalGroup}},
};
// clang-format on

class OnlineDiagramGroup : public OnlineDiagram, public testing::WithParamInterface<GroupChoice>
{
};

TEST_P(OnlineDiagramGroup, IsFoundByTheseRequests)
{
    const GroupChoice &choice = GetParam();
    joinCompany(choice.companyId);
    if (choice.pathPiece)
        marketSpy.answer(choice.pathPiece, choice.answer);

    // The replies are ignored, as some rows open a file and others fail; only the way to the group
    // counts here.
    open();
    EXPECT_EQ(requestTargets(), choice.requests);
}

INSTANTIATE_TEST_SUITE_P(, OnlineDiagramGroup, testing::ValuesIn(kGroupChoices), RowName());

} // namespace
