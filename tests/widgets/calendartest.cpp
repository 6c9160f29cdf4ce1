#include "pointer.h"
#include "support/suitetest.h"

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/bridge/kvantilweb2tonativebroadcastmgr.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QListView>
#include <QVBoxLayout>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr char kEventList[] = "/user/calendar/v1/event_list";
constexpr int kRowHeight = 32;

// A valid event, unless the overrides of its link spoil it.
QJsonObject event(const QString &name, const QByteArray &linkOverrides = "{}")
{
    QVariantMap link{{"link_text", "Open it"},
                     {"app_name", "kvantilpage"},
                     {"link_type", "app"},
                     {"action", "home"}};
    link.insert(json(linkOverrides).toVariantMap());
    return {{"event_name", name}, {"link_json", QJsonObject::fromVariantMap(link)}};
}

MarketResponse eventList(const QJsonArray &events, const QString &date = "八月十三")
{
    return MarketResponse::ofJson(
        {{"data", QJsonObject{{"chinese_calendar", date}, {"list", events}}}});
}

// "name@position" of each report so far.
QStringList reported(const QString &event)
{
    QStringList rows;
    for (const QJsonObject &fields : reports(event))
        rows.append(fields["calendar_name"].toString() + '@'
                    + fields["element_position"].toString());
    return rows;
}

QStringList displayed()
{
    return reported("vantil_calendar_display");
}

QStringList clicked()
{
    EXPECT_TRUE(waitUntilIdle());
    return reported("vantil_calendar_click");
}

// The one thing that has been launched; empty when nothing has.
QJsonObject launched()
{
    EXPECT_TRUE(waitUntilIdle());
    const QByteArray journal = readFile(homePath("launches.jsonl"));
    EXPECT_LE(journal.count('\n'), 1);
    return QJsonDocument::fromJson(journal).object();
}

class Calendar : public SuiteTest
{
protected:
    Calendar()
    {
        (new QVBoxLayout(&window))->addWidget(panel);
        window.resize(480, 300);
        suite.signIn();
    }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(waitUntilIdle());
        window.grab();
    }

    void show(const MarketResponse &answer)
    {
        marketSpy.answer(kEventList, answer);
        show();
    }

    void update() { ASSERT_TRUE(QMetaObject::invokeMethod(panel, "onUpdateSubscription")); }

    int rowCount() const { return view->model()->rowCount(); }

    int requestCount()
    {
        EXPECT_TRUE(waitUntilIdle());
        return marketSpy.requests(kEventList).size();
    }

    QPoint inRow(int row, int fromRight = 20) const
    {
        return {view->width() - fromRight, row * kRowHeight + kRowHeight / 2};
    }

    QWidget window;
    QWidget *panel = MODULE_EXPORT(CreateVantilCalendarRightPanel)(&window);
    QListView *view = panel->findChild<QListView *>();
};

TEST_F(Calendar, NeedsAParent)
{
    EXPECT_EQ(MODULE_EXPORT(CreateVantilCalendarRightPanel)(nullptr), nullptr);
}

TEST_F(Calendar, AsksForItsEventsWhenFirstShown)
{
    EXPECT_EQ(requestCount(), 0);
    show();
    window.hide();
    show();
    ASSERT_EQ(requestCount(), 1);

    const MarketRequest request = marketSpy.requests(kEventList).first();
    const QUrlQuery form(request.body);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.queryValue("rmsp").toStdString(), StartsWith("pc_kvantilcorelite_app_"));
    EXPECT_EQ(form.queryItemValue("rmsp"), request.queryValue("rmsp"));
    EXPECT_EQ(form.queryItemValue("limit"), "3");
    EXPECT_EQ(form.queryItemValue("platform"), "8");
    EXPECT_NE(form.queryItemValue("hdid"), "");

    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(view->height(), 4 * kRowHeight);
    EXPECT_THAT(logLines("download status"),
                ElementsAre("[kvantilcorelite] kwebcalendarsubscribe download status: 0"));
}

TEST_F(Calendar, ReportsTheDisplayOfEachEventAfterEachAnswer)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    show(eventList({event("a"), event("b")}));
    update();
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_THAT(displayed(), ElementsAre("a@0", "b@1", "a@0", "b@1"));

    QJsonObject fields = reports("vantil_calendar_display").last();
    EXPECT_GE(fields.take("event_time").toString().toLongLong(), start);
    EXPECT_EQ(fields.take("KLM"),
              "vantil_calendar.vantil_calendar.subscribe_calendar_display_card."
              "vantil_resource_jumptextbutton[button](1)");
    EXPECT_EQ(fields, json(R"({
        'calendar_name': 'b', 'button_name': 'Open it', 'page_name': 'vantil_calendar',
        'use_common_attr': '1', 'module_name': 'subscribe_calendar_display_card',
        'element_type': 'button', 'element_position': '1', 'is_login': 'true', 'component': 'orvi'
    })"));
}

TEST_F(Calendar, ShowsTheValidEventsOfAnAnswerOrHides)
{
    const struct
    {
        const char *name;
        MarketResponse answer;
        int rows;
        QStringList events;
    } cases[] = {
        {"too many",
         eventList({event("a"), event("b"), event("c"), event("d")}),
         4,
         {"a@0", "b@1", "c@2"}},
        {"no JSON", MarketResponse::ofBytes("<html>"), 0, {}},
        {"no date", eventList({event("a")}, ""), 1, {"a@0"}},
        {"a list that is none", MarketResponse::ofJson(json("{'data': {'list': 3}}")), 0, {}},
        {"only invalid events use up a position",
         eventList({QJsonObject(), 7, event("a"), event(""), event("b")}),
         3,
         {"a@0", "b@2"}},
        {"no valid link",
         eventList({event("a", "{'link_text': ''}"), event("b", "{'app_name': null}"),
                    event("c", "{'link_type': 1}")}),
         0,
         {}},
    };

    show();
    for (const auto &[name, answer, rows, events] : cases) {
        SCOPED_TRACE(name);
        const int before = displayed().size();
        marketSpy.answer(kEventList, answer);
        update();
        ASSERT_TRUE(waitUntilIdle());

        EXPECT_EQ(rowCount(), rows);
        EXPECT_EQ(panel->isVisible(), rows > 0);
        EXPECT_EQ(displayed().mid(before), events);
    }
}

TEST_F(Calendar, AFailedRequestHidesItAndIsLogged)
{
    show();
    marketSpy.answer(kEventList, MarketResponse::error(503, "busy"));
    update();

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_THAT(logLines("httpStatusCode: 503"), SizeIs(1));
}

TEST_F(Calendar, HidesWithoutTheNetworkObject)
{
    uninstallPlugin("kvantilbase");
    show();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(Calendar, FollowsTheAccount)
{
    suite.signOut();
    show();
    EXPECT_TRUE(panel->isHidden());

    suite.signIn();
    EXPECT_EQ(requestCount(), 1);
    EXPECT_TRUE(panel->isVisible());

    suite.account().beginSwitch();
    EXPECT_EQ(requestCount(), 1);
    EXPECT_EQ(rowCount(), 4);

    suite.signOut();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(Calendar, EveryoneIsSignedOutOnceTheApplicationQuits)
{
    show();
    suite.quit();
    update();
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Calendar, FeatureRecommendationsHideItFromAUserWithoutAnId)
{
    setSwitch("StartPageFeatureRecommend");
    show();
    EXPECT_TRUE(panel->isVisible());

    KUserInfo guest;
    guest.userId = "0";
    suite.account().setUser(guest);
    suite.signIn();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(rowCount(), 4);
    EXPECT_TRUE(panel->isHidden());

    // The setting holds over the switch.
    setPluginSetting("kstartpage/rightAppInfo/enableFeatureRec", false);
    QWidget *second = MODULE_EXPORT(CreateVantilCalendarRightPanel)(&window);
    second->show();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Calendar, RefreshesForThePagesEventAndForAForcedRequestOnly)
{
    show();
    QMetaObject::invokeMethod(panel, "onRequestSubscription", Q_ARG(bool, false));
    QMetaObject::invokeMethod(panel, "onRefreshSubscription", Q_ARG(QString, "onOther"),
                              Q_ARG(QVariant, {}));
    EXPECT_EQ(requestCount(), 1);

    QMetaObject::invokeMethod(panel, "onRequestSubscription", Q_ARG(bool, true));
    EXPECT_EQ(requestCount(), 2);

    const auto *pages = vantil::web2::KVantilWeb2ToNativeBroadcastMgr::getInstance();
    pages->raise("onRefreshSubscription", {});
    EXPECT_EQ(requestCount(), 3);

    delete panel;
    pages->raise("onRefreshSubscription", {});
    EXPECT_EQ(requestCount(), 3);
}

TEST_F(Calendar, AnUnforcedRequestGoesOutWhenNoneIsRecent)
{
    QMetaObject::invokeMethod(panel, "onRequestSubscription", Q_ARG(bool, false));
    EXPECT_EQ(requestCount(), 1);
}

// The first request waits in the server until the test lets it go.
class LateCalendarAnswer : public Calendar
{
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(marketSpy.waitForRequests(kEventList));
    }

    QStringList displayedInTheEnd()
    {
        hold.open();
        EXPECT_TRUE(waitUntilIdle());
        return displayed();
    }

    MarketSpy::Hold hold = marketSpy.hold(kEventList);
};

TEST_F(LateCalendarAnswer, IsDroppedAfterASignOut)
{
    suite.signOut();
    EXPECT_THAT(displayedInTheEnd(), IsEmpty());
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(LateCalendarAnswer, IsDroppedAfterANewerRequest)
{
    marketSpy.answer(kEventList, eventList({event("newer")}));
    update();
    ASSERT_TRUE(waitUntil([&] { return rowCount() > 0; }));
    EXPECT_THAT(displayedInTheEnd(), ElementsAre("newer@0"));
}

TEST_F(LateCalendarAnswer, IsDroppedWithThePanel)
{
    delete panel;
    EXPECT_THAT(displayedInTheEnd(), IsEmpty());
}

struct Link
{
    const char *name;
    const char *overrides;
    const char *launch;
};

const Link kLinks[] = {
    {"search", "{'action': 'search', 'entrance': 'e', 'text': 'a中'}",
     "{'arguments': ['/halvard', "
     "'plugin://pageVantil?textEncoding=hex;action=search;client_entrance=e;text=61e4b8ad']}"},
    {"collection", "{'action': 'theme-collection', 'level_one_id': 12, 'level_two_id': 34}",
     "{'arguments': ['/halvard', "
     "'plugin://pageVantil?textEncoding=hex;action=theme-collection;client_entrance=;id=12']}"},
    {"id that is no number", "{'action': 'mix-theme', 'level_one_id': 12, 'level_two_id': '34'}",
     "{'arguments': ['/halvard', "
     "'plugin://pageVantil?textEncoding=hex;action=mix-theme;client_entrance=;id=0']}"},
    {"hostile values", R"({'action': 'a;id=1 /x', 'entrance': '\" %1'})",
     "{'arguments': ['/halvard', "
     "'plugin://"
     "pageVantil?textEncoding=hex;action=a%3Bid%3D1%20%2Fx;client_entrance=%22%20%251']}"},
    {"partner", "{'app_name': 'khalvtabloo', 'url': 'https://design.example.com/1'}",
     "{'app': 'vantiltabloo', 'params': {'fullUrl': 'https://design.example.com/1'}}"},
    {"no action", "{'action': ''}", "{}"},
    {"unknown application", "{'app_name': 'other'}", "{}"},
};

class CalendarLink : public Calendar, public testing::WithParamInterface<Link>
{
};

TEST_P(CalendarLink, IsLaunchedAndReportedOnAClick)
{
    show(eventList({event("a"), event("b", GetParam().overrides)}));
    click(view, inRow(2));

    EXPECT_EQ(launched(), json(GetParam().launch));
    EXPECT_THAT(clicked(), ElementsAre("b@1"));
}

INSTANTIATE_TEST_SUITE_P(, CalendarLink, testing::ValuesIn(kLinks), RowName());

TEST_F(Calendar, WithoutTheShellAPageOpensInTheApplication)
{
    setSwitch("ShelllessMode");
    show();
    click(view, inRow(1));
    EXPECT_EQ(launched().value("arguments")[0], "/orvi");
}

TEST_F(Calendar, OnlyThePaintedLinkReactsToThePointer)
{
    show(eventList({event("a", "{'link_text': '" + QByteArray(60, 'w') + "'}")}));
    // The link is cut to 126 pixels, and ends 9 short of the row.
    const QPoint onLink = inRow(1, 135);
    const QPoint besideLink = inRow(1, 136);

    movePointer(view, onLink);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    movePointer(view, besideLink);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    click(view, besideLink);
    click(view, inRow(0));
    EXPECT_EQ(launched(), QJsonObject());
    EXPECT_THAT(clicked(), IsEmpty());

    click(view, onLink);
    EXPECT_THAT(clicked(), ElementsAre("a@0"));
}

TEST_F(Calendar, HighlightsTheEventUnderThePointer)
{
    show();
    const auto colorOfRow = [&](int row) { return view->grab().toImage().pixel(inRow(row, 4)); };
    movePointer(view, inRow(2));
    EXPECT_NE(colorOfRow(2), colorOfRow(1));
    movePointer(view, inRow(0));
    EXPECT_EQ(colorOfRow(0), colorOfRow(2));
}

TEST_F(Calendar, LinksOfEarlierRowsAreForgottenWithThem)
{
    show();
    // A reset that leaves every index as it was, and no painting after it.
    view->setUpdatesEnabled(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(view->model(), "modelAboutToBeReset"));
    ASSERT_TRUE(QMetaObject::invokeMethod(view->model(), "modelReset"));

    click(view, inRow(1));
    EXPECT_THAT(clicked(), IsEmpty());
}

} // namespace
