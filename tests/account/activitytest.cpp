#include "market/routes.h"
#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilcorvan.h>

namespace {

using Activities = QList<CorvanActivityData>;

class Activity : public SuiteTest
{
protected:
    // Returns what the callback was given. A callback that doesn't come fails the expectation
    // first.
    Activities fetch(const QVariantMap &extra = {})
    {
        const CallLog<Activities> done;
        corvan->getActivityDatasAsync(qApp, "banner", done, false, 0, extra);
        EXPECT_TRUE(done.wait());
        return done.last<0>();
    }

    IKVantilCorvan *corvan = coreLite()->getCorvan();
};

TEST_F(Activity, EveryItemBecomesARecord)
{
    // Of the three materials, the empty object and the number 6 are to be dropped and the one with
    // an id kept.
    const QJsonObject full = json(
        "{'id':1, 'name':'sale', 'system_id':'sys', 'ab_group':'b', 'ab_type':2, "
        "'package_id':3, 'channel_code':'ch', 'max_age_sec':4, 'end_time':5, 'mk_key':'k', "
        "'config':{'material':[{}, 6, {'id':7, 'name':'m', 'style_id':8, 'element':{'a':1}}]}}");
    // Null and an item with wrong types follow the full one: 1.5 is no whole number, 2 no text and
    // '5' no number.
    publishActivities(market(), "banner",
                      {full, QJsonValue(), json("{'id':1.5, 'name':2, 'end_time':'5'}")});

    const Activities activities = fetch();
    ASSERT_EQ(activities.size(), 3);

    const auto values = [](const CorvanActivityData &a) {
        return QVariantList{a.id,        a.name,        a.systemId,  a.abGroup, a.abType,
                            a.packageId, a.channelCode, a.maxAgeSec, a.endTime, a.mkKey};
    };
    EXPECT_EQ(values(activities[0]), QVariantList({1, "sale", "sys", "b", 2, 3, "ch", 4, 5, "k"}));
    // Unusable items become records with default values, so three items in the answer remain three
    // records in the same order.
    EXPECT_EQ(values(activities[1]), values({}));
    EXPECT_EQ(values(activities[2]), values({}));
    EXPECT_EQ(activities[0].rawDataItem, full);

    ASSERT_EQ(activities[0].materials.size(), 1);
    EXPECT_THAT(activities[0].materials[0], testing::FieldsAre(7, "m", 8, json("{'a':1}")));
}

TEST_F(Activity, ThePlatformIsAddedUnlessTheCallerNamesOne)
{
    fetch({{"scene", "new"}});
    fetch({{"platform", 3}});

    const QList<MarketRequest> requests = marketSpy.requests();
    ASSERT_EQ(requests.size(), 2);
    // The caller's scene is kept and platform 8 is added to it. The second request already has a
    // platform, 3, which is not replaced.
    EXPECT_EQ(requests[0].json(),
              json("{'position':'banner', 'appKey':'pc_orvo_vantilcorvan', "
                   "'params':{'scene':'new', 'platform':8}}"));
    EXPECT_EQ(requests[1].json().value("params"), json("{'platform':3}"));
}

TEST_F(Activity, AFailureIsLoggedAndAnsweredOnlyWhileTheContextLives)
{
    marketSpy.answer("/corvan", MarketResponse::error(500, "down"));

    const CallLog<Activities> done;
    // The temporary context dies at the end of this statement, before the answer can arrive. A
    // null context is treated alike: no callback and no log line.
    corvan->getActivityDatasAsync(std::make_unique<QObject>().get(), "banner", done, false, 0, {});
    corvan->getActivityDatasAsync(nullptr, "banner", done, false, 0, {});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(logLines(), QStringList());

    // With a living context the failure is logged even if there is no callback to call. Together
    // with the fetch() below that makes two lines.
    corvan->getActivityDatasAsync(qApp, "banner", {}, false, 0, {});
    EXPECT_TRUE(fetch().isEmpty());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(
        logLines().count("[kvantilcorelite] getActivityDatasAsync failed. request api failed"), 2);
}

TEST_F(Activity, ShowsAndClicksAreReportedByTheirKey)
{
    // Without a key neither a show nor a click is reported.
    corvan->reportShow("", 5);
    corvan->reportClick("", "buy");
    corvan->reportShow("k", 5);
    corvan->reportClick("k", "");
    corvan->reportClick("k", "buy");

    EXPECT_EQ(reports("corvan_show"), QList({json("{'mk_key':'k', 'rp':'5'}")}));
    // The probability stands outside the report's own fields, so it is looked for in the raw file.
    EXPECT_TRUE(readFile(homePath("reports.jsonl")).contains(R"("probability":5)"));
    // An empty button name leaves the field out instead of sending it empty.
    EXPECT_EQ(reports("corvan_click"),
              QList({json("{'mk_key':'k', 'rp':'1'}"),
                     json("{'mk_key':'k', 'rp':'1', 'button_name':'buy'}")}));
}

} // namespace
