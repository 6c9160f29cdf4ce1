/*
 * Publishes configuration items through KZelcomb and reads them back as JSON through the module's
 * interface. The fixture's publish() files its items under one module and one id, and the first
 * publication also makes the configuration ready. Reads pick one item from the list, and watches
 * hear of the module they were set for.
 */
#include "support/suitetest.h"

#include <tlxlite/core/kzelcomb.h>

namespace {

constexpr int kModule = 7;
constexpr int kId = 3;

class RemoteConfig : public SuiteTest
{
protected:
    using Item = QSharedPointer<KZelcombItem>;

    static Item item(const QByteArray &values, bool expired = false)
    {
        Item made = KZelcombItem::fromJson(json(values));
        made->expired = expired;
        return made;
    }

    static void publish(const QList<Item> &items)
    {
        KZelcomb::getInstance()->publish(kModule, {kId, items});
    }
};

// Q_OBJECT in a source file needs the moc output included at the end of that file, after this
// class.
class Watcher : public QObject
{
    Q_OBJECT

public:
    QList<qint64> changedModules;

public slots:
    void onChanged(qint64, qint64 moduleId) { changedModules.append(moduleId); }
};

TEST_F(RemoteConfig, ChoosesTheFirstItemThatHasNotExpired)
{
    publish({item("{'n':1}", true), item("{'n':2}"), item("{'n':3}")});
    EXPECT_EQ(coreLite()->getZelCombConfig(kModule), json("{'n':2}"));
    EXPECT_EQ(coreLite()->getZelCombConfigEx(kId, kModule), json("{'n':2}"));
    // The id comes first and the module second, so the swapped call finds nothing.
    EXPECT_EQ(coreLite()->getZelCombConfigEx(kModule, kId), QJsonObject());

    publish({item("{'n':1}", true)});
    EXPECT_EQ(coreLite()->getZelCombConfig(kModule), QJsonObject());

    // A null item at the front ends the search: the valid one behind it is not chosen.
    publish({nullptr, item("{'n':2}")});
    EXPECT_EQ(coreLite()->getZelCombConfig(kModule), QJsonObject());
}

TEST_F(RemoteConfig, ConvertsEveryKindOfValue)
{
    const Item values =
        item("{'a':1, '':'x', 'b':null, 'c':[true,'t',null], 'd':{'e':0.5}, 'odd':0}");
    // A node of kind 7 reads as null within the whole object. Read alone it gives an invalid
    // variant and not the default, because the key does exist.
    values->values["odd"]->kind = KZelcombNode::Kind(7);
    publish({values});

    EXPECT_EQ(coreLite()->getZelCombConfig(kModule),
              json("{'a':1, 'c':[true,'t',null], 'd':{'e':0.5}, 'odd':null}"));
    EXPECT_EQ(coreLite()->getZelCombConfigValue(kModule, "a", "default"), 1);
    EXPECT_EQ(coreLite()->getZelCombConfigValue(kModule, "missing", "default"), "default");
    EXPECT_FALSE(coreLite()->getZelCombConfigValue(kModule, "odd", "default").isValid());
}

TEST_F(RemoteConfig, LogsWholeReadsWhenAskedToAndReady)
{
    setPluginSetting("kvantilcorelite/outputzelcomb", "true");
    EXPECT_FALSE(coreLite()->isZelCombReady());
    coreLite()->getZelCombConfig(kModule);

    publish({item("{'n':1}")});
    // Reads by id and by module are logged, even where module 8 has nothing to show. The read of a
    // single value is not.
    coreLite()->getZelCombConfigEx(kId, kModule);
    coreLite()->getZelCombConfig(8);
    coreLite()->getZelCombConfigValue(kModule, "n", {});

    EXPECT_EQ(logLines(),
              QStringList({R"([kvantilcorelite] debugOutputZelCombJson:moduleId[7],data[{"n":1}])",
                           "[kvantilcorelite] debugOutputZelCombJson:moduleId[8],data[{}]"}));
}

TEST_F(RemoteConfig, AWatchSetBeforeItIsReadyHearsOfItsOwnModule)
{
    Watcher watcher;
    coreLite()->addZelCombConfigWatch(kModule, &watcher, SLOT(onChanged(qint64, qint64)));

    // Without a filter by module, the 8 would stand in the watcher's list too.
    KZelcomb::getInstance()->publish(8, {});
    publish({});
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(watcher.changedModules, QList<qint64>{kModule});
}

} // namespace

#include "remoteconfigtest.moc"
