/*
 * Checks what the module does in a plain application, with no suite around it. Loading it must add
 * no thread and no socket, and services that rely on the suite answer false, empty or with the
 * caller's default. coreLite() gives one interface for each application name until quit(), and
 * null from then on.
 */
#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilaccount.h>

#include <QDir>

namespace {

using Entry = PlainApplicationTest;

int threadCount()
{
    // The entries "." and ".." are counted too, so the number is two too high. Only a comparison
    // of two calls means anything.
    return int(QDir("/proc/self/task").count());
}

int socketCount()
{
    // A descriptor of a socket is a link to a name that is no file, and QDir lists such broken
    // links only with the System filter.
    const QFileInfoList descriptors =
        QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files);
    return int(std::count_if(descriptors.begin(), descriptors.end(), [](const QFileInfo &link) {
        return link.symLinkTarget().contains("socket:");
    }));
}

TEST_F(Entry, LoadingStartsNoThreadAndOpensNoSocket)
{
    const int threads = threadCount();
    const int sockets = socketCount();

    ASSERT_TRUE(coreLite());
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(threadCount(), threads);
    EXPECT_EQ(socketCount(), sockets);
}

TEST_F(Entry, ServicesOfTheSuiteAnswerEmptyOutsideIt)
{
    IKVantilCoreLite *core = coreLite();
    EXPECT_FALSE(core->isZelCombReady());
    EXPECT_EQ(core->getZelCombConfig(1), QJsonObject());
    EXPECT_EQ(core->getZelCombConfigValue(1, "key", 5), 5);
    core->addZelCombConfigWatch(1, qApp, SLOT(quit()));

    IKVantilAccount *account = core->getAccount();
    EXPECT_FALSE(account->login({}, {}));
    EXPECT_FALSE(account->logout({}));
    EXPECT_FALSE(account->isLoggedIn());
    EXPECT_FALSE(account->connectLoginInfoChanged(qApp, SLOT(quit())));
    EXPECT_EQ(account->userId(), "");
    EXPECT_EQ(logLines(),
              QStringList({"[kvantilcorelite] login failed", "[kvantilcorelite] logout failed"}));
}

TEST_F(Entry, EachApplicationHasItsInterfaceUntilTheQuit)
{
    QCoreApplication::setApplicationName("orvo");
    IKVantilCoreLite *first = coreLite();
    EXPECT_EQ(coreLite(), first);

    QCoreApplication::setApplicationName("orve");
    EXPECT_NE(coreLite(), first);

    quit();
    EXPECT_EQ(coreLite(), nullptr);
    // A name that was never asked for before the quit gets no interface either.
    QCoreApplication::setApplicationName("orvi");
    EXPECT_EQ(coreLite(), nullptr);
}

TEST_F(Entry, AQuitBeforeAnyUseLeavesNoInterface)
{
    Module::resolve("GetIKVantilCoreLite");
    quit();
    EXPECT_EQ(coreLite(), nullptr);
}

// A suite may load the module before it makes its application object.
struct ModuleLoadedFirst
{
    ModuleLoadedFirst() { Module::resolve("GetIKVantilCoreLite"); }
};

// Bases are constructed in the order of this list, so the load comes before anything that
// PlainApplicationTest sets up.
class EntryLoadedFirst : ModuleLoadedFirst, public PlainApplicationTest
{
};

TEST_F(EntryLoadedFirst, AQuitBeforeAnyUseLeavesNoInterface)
{
    quit();
    EXPECT_EQ(coreLite(), nullptr);
}

} // namespace
