#include "core/base/kperappsingleton.h"

#include "support/suitetest.h"

#include <QThread>

#include <thread>

using vantil::base::KPerAppSingleton;

namespace {

struct Service : QObject
{
    ~Service() override
    {
        onDestroyed(QThread::currentThread(), KPerAppSingleton<Service>::instance());
    }

    CallLog<QThread *, Service *> onDestroyed;
};

using PerAppSingleton = PlainApplicationTest;

TEST_F(PerAppSingleton, OneMadeOnAWorkerLivesAndEndsOnTheGuiThread)
{
    Service *service = nullptr;
    std::thread([&] { service = KPerAppSingleton<Service>::instance(); }).join();
    EXPECT_EQ(service, KPerAppSingleton<Service>::instance());
    EXPECT_EQ(service->thread(), qApp->thread());

    const auto destroyed = service->onDestroyed;
    quit();

    ASSERT_EQ(destroyed.count(), 1);
    EXPECT_EQ(destroyed.last<0>(), qApp->thread());
    EXPECT_EQ(destroyed.last<1>(), nullptr) << "its destructor was handed an instance";
}

TEST_F(PerAppSingleton, AClassFirstAskedForAfterTheQuitIsNull)
{
    ASSERT_TRUE(KPerAppSingleton<Service>::instance());
    quit();
    EXPECT_EQ(KPerAppSingleton<QObject>::instance(), nullptr);
}

} // namespace
