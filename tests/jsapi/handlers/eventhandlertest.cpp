#include "suite/webpage.h"
#include "support/suitetest.h"

#include <tlxlite/core/kzelcomb.h>

namespace {

class EventHandler : public SuiteTest
{
protected:
    static void publish(int group, const QByteArray &config)
    {
        KZelcomb::getInstance()->publish(group, {1, {KZelcombItem::fromJson(json(config))}});
        ASSERT_TRUE(waitUntilIdle());
    }

    static void listen(WebPage &listener, const QByteArray &params)
    {
        EXPECT_EQ(listener.call("common.event.addZelCombConfigListener", json(params)),
                  QJsonObject());
    }

    static QStringList logged() { return logLines("[KVantilEventHandler::onZelCombConfigNotify]"); }

    WebPage page;
};

TEST_F(EventHandler, EachPageHearsAChangeOfItsGroupOnce)
{
    publish(7, "{'banner':'spring'}");
    WebPage other;
    listen(page, "{'moduleGroupId':7, 'callbackName':'changed'}");
    listen(page, "{'moduleGroupId':7, 'callbackName':'again'}");
    listen(page, "{'moduleGroupId':8, 'callbackName':'eight'}");
    listen(other, "{'moduleGroupId':'7', 'callbackName':'changed'}");

    publish(7, "{'banner':'summer'}");
    const QList event{
        json("{'callstatus':'ok', 'moduleGroupId':7, 'zelCombConfig':{'banner':'summer'}}")};
    EXPECT_EQ(page.received("changed"), event);
    EXPECT_EQ(page.functionCalls().size(), 1);
    EXPECT_EQ(other.received("changed"), event);
    EXPECT_EQ(logged().filter("summer").size(), 2);
}

TEST_F(EventHandler, ACallBeforeTheConfigurationIsReadyCanBeRepeated)
{
    listen(page, "{'moduleGroupId':7, 'callbackName':'early'}");
    publish(7, "{'a':1}");
    listen(page, "{'moduleGroupId':7, 'callbackName':'late'}");
    publish(7, "{'a':2}");

    EXPECT_EQ(page.received("early").size(), 0);
    EXPECT_EQ(page.received("late").size(), 1);
}

TEST_F(EventHandler, BadArgumentsAnEmptyConfigurationAndAClosedPageGiveNoEvent)
{
    publish(0, "{'a':1}");
    for (const char *params : {"{}", "{'moduleGroupId':0}", "{'callbackName':'f'}",
                               "{'moduleGroupId':null, 'callbackName':'f'}",
                               "{'moduleGroupId':'zero', 'callbackName':'f'}"}) {
        listen(page, params);
    }
    {
        WebPage closed;
        listen(closed, "{'moduleGroupId':0, 'callbackName':'f'}");
    }
    publish(0, "{'a':2}");

    listen(page, "{'moduleGroupId':7, 'callbackName':'f'}");
    publish(7, "{}");

    EXPECT_EQ(page.functionCalls().size(), 0);
    EXPECT_EQ(logged(), QStringList());
}

TEST_F(EventHandler, ABroadcastReachesOtherPagesUntilTheyStopListening)
{
    WebPage sender;
    const auto heardAfter = [&](const QString &method, const QByteArray &params) {
        page.call("common.safe.event." + method, json(params));
        const int before = page.functionCalls().size();
        sender.call("common.event.broadcastEvent", json("{'eventName':'sale', 'data':[5]}"));
        EXPECT_TRUE(waitUntilIdle());
        return page.functionCalls().size() - before;
    };

    EXPECT_EQ(heardAfter("addEventListener", "{'eventName':'other', 'callbackName':'a'}"), 0);
    EXPECT_EQ(heardAfter("addEventListener", "{'eventName':'sale', 'callbackName':'a'}"), 1);
    EXPECT_EQ(heardAfter("addEventListener", "{'eventName':'sale', 'callbackName':'b'}"), 2);
    EXPECT_EQ(heardAfter("removeEventListenerByCallbackName", "{'callbackName':'a'}"), 1);
    EXPECT_EQ(heardAfter("removeEventListener", "{'eventName':'sale'}"), 0);
    EXPECT_EQ(page.received("b").value(0), json("{'callstatus':'ok', 'data':[5]}"));
}

} // namespace
