/*
 * Tests the helper that times the stages of a web page's loading and turns them into reports. A
 * test marks steps for a page object, and certain steps, such as a finished or failed load, send a
 * report with the spans since earlier marks. As the exact times can't be known, markLater() notes
 * the clock before and after a mark, and expectSpan() checks a reported span against these limits.
 */
#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilwebpageperfhelper.h>

#include <QDateTime>

#include <optional>

namespace {

using Timing = IKVantilWebPagePerfHelper;

QList<QJsonObject> timingReports()
{
    return reports("vantil_common_webpage_perf");
}

QStringList reportedLoadTypes()
{
    QStringList types;
    for (const QJsonObject &report : timingReports())
        types.append(report["load_type"].toString());
    return types;
}

// The clock's readings on either side of a mark.
struct Moment
{
    qint64 earliest;
    qint64 latest;
};

// With from = {100, 102} and to = {110, 113} the span must lie between 110 - 102 = 8 and 113 - 100
// = 13.
void expectSpan(const QJsonValue &reported, const Moment &from, const Moment &to)
{
    EXPECT_THAT(reported.toString().toLongLong(),
                testing::AllOf(testing::Ge(to.earliest - from.latest),
                               testing::Le(to.latest - from.earliest)));
}

class PageTiming : public SuiteTest
{
protected:
    void mark(QObject *target, std::initializer_list<int> steps, const QString &type = "store")
    {
        for (const int step : steps)
            timing->markStep(target, step, type);
    }

    // Lets the clock move on first, so that no two marks can be mistaken for each other.
    Moment markLater(int step)
    {
        const auto now = &QDateTime::currentMSecsSinceEpoch;
        const qint64 start = now();
        // The wait grows with the step's number, more than 5 ms for step 1 and more than 10 ms for
        // step 2, so that the spans differ in length too.
        EXPECT_TRUE(waitUntil([&] { return now() > start + 5 * step; }));
        const qint64 earliest = now();
        mark(&page, {step});
        return {earliest, now()};
    }

    Timing *timing = coreLite()->getWebPagePerfHelper();
    QObject page;
};

TEST_F(PageTiming, ReportsTheTimeOfEachStage)
{
    const Moment clicked = markLater(Timing::EntranceClicked);
    const Moment created = markLater(Timing::BrowserCreated);
    const Moment loaded = markLater(Timing::LoadSucceeded);
    const Moment ready = markLater(Timing::ScriptReady);
    ASSERT_EQ(reportedLoadTypes(), QStringList({"webloadsuc", "jsinit"}));

    QJsonObject load = timingReports().at(0);
    // take() removes the two measured values, and what is left can be compared as a whole.
    expectSpan(load.take("cef_time"), clicked, created);
    expectSpan(load.take("webload_time"), created, loaded);
    EXPECT_EQ(load,
              json("{'load_type':'webloadsuc', 'pagetype':'store', 'version':'5.0', "
                   "'apptype':'orvi', 'component':'orvi'}"));

    const QJsonObject script = timingReports().at(1);
    expectSpan(script["cef_time"], clicked, created);
    expectSpan(script["jsinit_time"], created, ready);
    expectSpan(script["total_time"], clicked, ready);
    // The log has this one line, for the ready script. The report of the load before it isn't
    // logged.
    EXPECT_EQ(logLines(),
              QStringList(QString("[kvantilcorelite] KVantilWebPagePerfHelper store:cef_time:%1;"
                                  "jsinit_time:%2;load_type:jsinit;total_time:%3;")
                              .arg(script["cef_time"].toString(), script["jsinit_time"].toString(),
                                   script["total_time"].toString())));
}

TEST_F(PageTiming, AStepThatWasLeftOutCountsAsTheTimeZero)
{
    timing->startPage(&page, false);
    const Moment created = markLater(Timing::BrowserCreated);
    mark(&page, {Timing::LoadFailed});

    ASSERT_EQ(reportedLoadTypes(), QStringList("webloadfai"));
    // The click was not marked, so the span is counted from 0 and equals the clock's full reading
    // at the creation.
    expectSpan(timingReports().at(0)["cef_time"], {0, 0}, created);
}

TEST_F(PageTiming, APageReportsUntilItIsClosedOrItsFirstLoadIsKept)
{
    // Steps out of order, among them -1, which must do no harm. The first two marks below report
    // nothing: one has no page, the other a page whose timing has not begun.
    const auto steps = {0, 1, 4, 2, 6, -1, 5, 3};
    mark(nullptr, steps);
    mark(&page, {Timing::LoadSucceeded});
    EXPECT_EQ(reportedLoadTypes(), QStringList());

    mark(&page, steps);
    EXPECT_EQ(reportedLoadTypes(), QStringList({"jsinit", "webloadsuc"}));

    timing->startPage(&page, true);
    mark(&page, steps);
    // mid(2) skips the reports of the first round. In the second the page was started as one whose
    // first load is kept, and the successful load goes unreported.
    EXPECT_EQ(reportedLoadTypes().mid(2), QStringList("jsinit"));
}

TEST_F(PageTiming, ADestroyedPageTakesOnlyItsOwnRecordWithIt)
{
    std::optional<QObject> sameAddress(std::in_place);
    mark(&*sameAddress, {Timing::EntranceClicked});
    mark(&page, {Timing::EntranceClicked});

    // Destroys the object and builds a new one in the same storage. A record found by address
    // alone would pass from the old page to the new, and the failed load below would be reported.
    sameAddress.emplace();
    mark(&*sameAddress, {Timing::LoadFailed});
    mark(&page, {Timing::LoadSucceeded});
    EXPECT_EQ(reportedLoadTypes(), QStringList("webloadsuc"));

    // The page that is still being timed outlives the helper.
    suite.quit();
}

TEST_F(PageTiming, FailuresCarryTheirTypeAsTheVersion)
{
    mark(&page, {Timing::EntranceClicked}, "store");
    mark(&page, {6}, "fonts");
    // This page has no entrance mark and so isn't timed. Its type must not replace "fonts", which
    // the report of the termination gives as the last page type.
    mark(qApp, {Timing::BrowserCreated}, "untimed");
    // Names its page type itself, and "icons" is not carried over into the next report either.
    timing->reportPageHostFailed("icons", 40);
    timing->reportCefTerminate(5);

    EXPECT_EQ(timingReports(),
              QList({json("{'load_type':'pagehostfailed', 'version':'pagehostfailed', 'cef_time':"
                          "'40', 'pagetype':'icons', 'apptype':'orvi', 'component':'orvi'}"),
                     json("{'load_type':'cefterminate', 'version':'cefterminate', 'cefterm_code':"
                          "'5', 'pagetype':'fonts', 'apptype':'orvi', 'component':'orvi'}")}));
}

} // namespace
