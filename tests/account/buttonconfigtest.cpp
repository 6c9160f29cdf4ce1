#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilopbtnconfig.h>
#include <tlxlite/account/kaccountsdkproxy.h>
#include <zorn/domains.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace {

constexpr char kPath[] = "/proxy/client-mall/api/mall/list_btn_config";
constexpr int kRequestDelayMs = 50;

// Takes the inside of the "default" object, in the single-quoted form that json() accepts.
QJsonObject answerWith(const QByteArray &buttons)
{
    return json("{'data':{'default':{" + buttons + "}}}");
}

// Holds one reference to a configuration object, as a panel does.
class Panel
{
    // A copy would release the same reference a second time.
    Q_DISABLE_COPY_MOVE(Panel)

public:
    Panel() = default;
    ~Panel() { m_config->Release(); }

    IKVantilOpBtnConfig *operator->() const { return m_config; }

    // The count runs from the panel's construction and not from the last wait, so tests wait for 1
    // and then for 2.
    bool waitForChanges(int count) const
    {
        return waitUntil([&] { return m_changes.count() >= count; });
    }

    // An empty title still takes its place between the bars. With eight styles, "Free|||||||"
    // means that the first has a title and the other seven have none.
    QString titles() const
    {
        QStringList titles;
        for (const OpBtnStyle &style : m_config->getConfig())
            titles.append(style.title);
        return titles.join('|');
    }

private:
    // The object comes with one reference, which the destructor gives back.
    static IKVantilOpBtnConfig *create()
    {
        IKVantilOpBtnConfig *config = nullptr;
        EXPECT_EQ(coreLite()->createOpBtnConfig(&config), S_OK);
        return config;
    }

    IKVantilOpBtnConfig *m_config = create();
    // Must stay below m_config, from which it is initialised. The interface is no QObject, so the
    // signal is reached by a cast and by its name.
    QSignalSpy m_changes{dynamic_cast<QObject *>(m_config), SIGNAL(sigBtnConfigChanged())};
};

class ButtonConfig : public SuiteTest
{
protected:
    // Qt leaks the requests that are under way when the application ends, as the icons' would be.
    void TearDown() override { EXPECT_TRUE(waitUntilIdle()); }

    // Once a panel that starts now has its styles, every request that was due has been made.
    int settledRequestCount()
    {
        // The extra panel has a scene of its own, by which its request is left out of the count.
        const Panel later;
        later->setScene("later");
        later->init();
        EXPECT_TRUE(later.waitForChanges(1));
        EXPECT_TRUE(waitUntilIdle());

        const QList<MarketRequest> requests = marketSpy.requests(kPath);
        return int(std::count_if(requests.begin(), requests.end(), [](const auto &request) {
            return request.queryValue("scene") != "later";
        }));
    }

    KAccountSdkProxy *sdk = suite.application().getAccountSDK();
    // Created once the suite is running and released before the suite ends, as a member of the
    // derived fixture.
    Panel panel;
};

TEST_F(ButtonConfig, TheRequestNamesTheClientTheSceneAndTheResource)
{
    panel->init();
    // Each of these characters means something in a query. Unescaped, the "&" would start a new
    // parameter and "%41" would be read as "A".
    panel->setScene("a+b&c=%41");
    panel->setResource("字");
    ASSERT_TRUE(panel.waitForChanges(1));

    const MarketRequest request = marketSpy.requests(kPath).value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_THAT(request.target.toStdString(),
                testing::MatchesRegex(".*\\?rmsp=pc_kvantilcorelite_app_[^&]+&platform=pc"
                                      "&scene=a%2Bb%26c%3D%2541&area=list&resource=%E5%AD%97"
                                      "&refresh=0"));
    EXPECT_EQ(panel.titles(),
              "Use for free|Sign in to use|Use now|Become a member|Use commercially|Get a licence|"
              "Purchased|Buy");
}

TEST_F(ButtonConfig, EveryValueOfAStyleReachesItsField)
{
    // The twelve colours differ only in blue, from 1 to 12, so that two fields mixed up in the
    // reading show as numbers out of order.
    marketSpy.answer(kPath, MarketResponse::ofJson(answerWith(R"('retailPayBtn':{'default':{
        'pass':{'icon':'file:///none', 'btn_color':'no colour'},
        'fail':{'title':'Buy', 'payconfig':'pay', 'sku_key':'sku',
            'btn_color':'#000001', 'btn_color_click':'#000002', 'btn_color_hover':'#000003',
            'font_color':'#000004', 'font_color_click':'#000005', 'font_color_hover':'#000006',
            'btn_dark_color':'#000007', 'btn_dark_color_click':'#000008',
            'btn_dark_color_hover':'#000009', 'font_dark_color':'#00000a',
            'font_dark_color_click':'#00000b', 'font_dark_color_hover':'#00000c'}}})")));
    panel->init();
    ASSERT_TRUE(panel.waitForChanges(1));
    // Seven bars stand before the title: the style is the last of eight.
    EXPECT_EQ(panel.titles(), "|||||||Buy");

    const OpBtnStyleSet styles = panel->getConfig();
    // An address is enough for an icon to be set, whereas a colour that can't be read stays
    // invalid.
    EXPECT_FALSE(styles[OpBtn::RetailPayPass].icon.isNull());
    EXPECT_FALSE(styles[OpBtn::RetailPayPass].button.normal.isValid());

    const OpBtnStyle &style = styles[OpBtn::RetailPayFail];
    EXPECT_TRUE(style.icon.isNull());
    EXPECT_EQ(style.payConfig, "pay");
    EXPECT_EQ(style.skuKey, "sku");
    std::vector<int> blues;
    for (const auto &colors : {style.button, style.text, style.darkButton, style.darkText})
        blues.insert(blues.end(),
                     {colors.normal.blue(), colors.pressed.blue(), colors.hovered.blue()});
    EXPECT_THAT(blues, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
}

TEST_F(ButtonConfig, TheDefaultsStandInForAFailedFetchButNotForAMalformedAnswer)
{
    // Setting the defaults changes nothing until init(), which puts them in place at once, before
    // any answer.
    panel->setDefaultConfig(
        {{"new_default", answerWith("'freeUseBtn':{'default':{'pass':{'title':'Free'}}}")}});
    EXPECT_EQ(panel.titles(), "|||||||");
    panel->init();
    EXPECT_EQ(panel.titles(), "Free|||||||");

    // An answer that arrives but can't be read counts as a configuration without buttons, and so
    // clears the defaults. The error 500 further down brings them back.
    marketSpy.answer(kPath, MarketResponse::ofBytes("<html>"));
    ASSERT_TRUE(panel.waitForChanges(1));
    EXPECT_EQ(panel.titles(), "|||||||");

    marketSpy.answer(kPath, MarketResponse::error(500, "busy"));
    // A sign-in makes the object fetch again, this time with the error as the answer.
    suite.signIn();
    ASSERT_TRUE(panel.waitForChanges(2));
    EXPECT_EQ(panel.titles(), "Free|||||||");
}

TEST_F(ButtonConfig, TheMallsAddressIsKeptWhenTheMarketplaceMoves)
{
    panel->init();
    ASSERT_TRUE(panel.waitForChanges(1));

    // Had the address been looked up anew, the second request would go to this port and be missing
    // from the count below.
    zorn::domains::setUrl("vantilapiorvo", "http://127.0.0.1:1"); // Nobody listens there.
    emit sdk->privilegeInfoChanged();
    ASSERT_TRUE(panel.waitForChanges(2));
    EXPECT_EQ(marketSpy.requests(kPath).size(), 2);
}

TEST_F(ButtonConfig, ABurstOfChangesCostsOneRequest)
{
    panel->init();
    ASSERT_TRUE(panel.waitForChanges(1));
    for (int i = 0; i < 3; ++i)
        emit sdk->privilegeInfoChanged();
    ASSERT_TRUE(panel.waitForChanges(2));
    // One request from init() and one for the three signals. Waiting for the second change alone
    // would not reveal a third request that is still due.
    EXPECT_EQ(settledRequestCount(), 2);
}

TEST_F(ButtonConfig, WithPrivilegeNamesOnlyTheirChangesCount)
{
    panel->setPrivilegeNames({"fonts"});
    panel->init();
    ASSERT_TRUE(panel.waitForChanges(1));

    // With names set, the signal without details is ignored, and so is a detailed one about other
    // privileges. The count stays at init()'s single request.
    emit sdk->privilegeInfoChanged();
    emit sdk->privilegeInfoChangedWithDetail({{"icons"}}, {});
    EXPECT_EQ(settledRequestCount(), 1);
    emit sdk->privilegeInfoChangedWithDetail({{"fonts"}}, {});
    EXPECT_TRUE(panel.waitForChanges(2));
}

TEST_F(ButtonConfig, AnAccountSwitchIsWaitedOut)
{
    suite.account().beginSwitch();
    ASSERT_TRUE(waitUntilIdle());
    panel->init();
    ASSERT_TRUE(waitUntilIdle());

    // Timers fire in order: a request that was due would be sent ahead of this one.
    const CallLog<> delayOver;
    // Twice the delay, 100 ms, leaves time for a request to be sent if the switch didn't hold it
    // back.
    QTimer::singleShot(2 * kRequestDelayMs, delayOver);
    ASSERT_TRUE(delayOver.wait() && waitUntilIdle());
    EXPECT_EQ(marketSpy.requests(kPath).size(), 0);

    // Unannounced, so that only the object's own asking can find that the switch has ended.
    const QSignalBlocker silence(suite.account());
    suite.account().signIn();
    EXPECT_TRUE(panel.waitForChanges(1));
}

TEST_F(ButtonConfig, AReleaseDropsTheRequestThatIsDueAndTheAnswerThatIsOnItsWay)
{
    // The answer is held back so that the panel can go away while its first request is still open.
    const MarketSpy::Hold hold = marketSpy.hold(kPath);
    {
        const Panel closing;
        closing->init();
        ASSERT_TRUE(marketSpy.waitForRequests(kPath));
        // Makes a second request due, which the release at the end of this block must cancel.
        emit sdk->privilegeInfoChanged();
    }
    hold.open();
    // The held request is the one that counts. The fixture's own panel was not initialised and
    // adds none.
    EXPECT_EQ(settledRequestCount(), 1);
}

TEST_F(ButtonConfig, ItStillFetchesWithoutTheAccountFacade)
{
    suite.quit();
    panel->init();
    EXPECT_TRUE(panel.waitForChanges(1));
}

TEST_F(ButtonConfig, ItLivesAsLongAsItsReferences)
{
    // Without a place to put the object the call fails and creates nothing to release.
    EXPECT_EQ(coreLite()->createOpBtnConfig(nullptr), E_FAIL);

    IKVantilOpBtnConfig *config = nullptr;
    ASSERT_EQ(coreLite()->createOpBtnConfig(&config), S_OK);
    const QPointer<QObject> object = dynamic_cast<QObject *>(config);

    for (const IID &iid : {IID_IUnknown, IKVantilOpBtnConfig::kIid}) {
        void *found = nullptr;
        EXPECT_EQ(config->QueryInterface(iid, &found), S_OK);
        EXPECT_EQ(found, config);
        // A successful query adds a reference. Releasing it must lead back to 1, the test's own.
        EXPECT_EQ(config->Release(), 1u);
    }
    // An unknown interface must leave the caller's pointer as it was, so it starts with a value
    // that can be recognised.
    void *untouched = this;
    EXPECT_EQ(config->QueryInterface({}, &untouched), E_NOINTERFACE);
    EXPECT_EQ(untouched, this);
    // The missing pointer is noticed ahead of the id: even the unknown interface gives E_POINTER
    // here and not E_NOINTERFACE.
    for (const IID &iid : {IID_IUnknown, IKVantilOpBtnConfig::kIid, IID{}})
        EXPECT_EQ(config->QueryInterface(iid, nullptr), E_POINTER);

    EXPECT_TRUE(object);
    // The last release deletes the object at once, and the QPointer is null without a turn of the
    // event loop.
    EXPECT_EQ(config->Release(), 0u);
    EXPECT_FALSE(object);
}

} // namespace
