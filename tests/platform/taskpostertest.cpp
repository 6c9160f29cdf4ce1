#include <tlxlite/core/kbackgroundwork.h>
#include <tlxlite/core/kthreadtaskposter.h>

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Takes its time to go, as removing a large file may.
struct SlowToGo
{
    explicit SlowToGo(std::atomic<bool> &gone)
        : gone(gone)
    {
    }

    ~SlowToGo()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gone = true;
    }

    std::atomic<bool> &gone;
};

// Once the application object has gone, Qt drops what is posted to a worker without running it.
TEST(TaskPoster, ADroppedTaskIsPendingUntilWhatItHoldsHasGone)
{
    char name[] = "test";
    char *argv[] = {name, nullptr};
    int argc = 1;
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    KThreadTaskPoster poster(nullptr);
    application.reset();

    std::atomic<bool> gone = false;
    std::atomic<bool> ran = false;
    poster.postTask([held = std::make_shared<SlowToGo>(gone), &ran](bool) { ran = true; },
                    {Q_FUNC_INFO, __FILE__, __LINE__});
    while (KBackgroundWork::isPending())
        QThread::yieldCurrentThread();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(ran);
}

} // namespace
