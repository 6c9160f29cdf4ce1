/*
 * Drives the thread runners through posted tasks, their replies, delays, cancels, listeners and
 * the application's quit. The tasks write what they saw into locals that they hold by reference,
 * so a test has to wait for them before those locals end. Semaphores and flags fix the orders that
 * matter, such as a cancel that comes after the start. The tests share the suite's fixture, except
 * one that makes its own QCoreApplication to step in while a signal is being connected.
 */
#include "legacy/thread/threadrunners.h"

#include "support/suitetest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QMetaMethod>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace vantil::base;

namespace {

using Type = KThreadRunnerType;
using Flag = const volatile bool &;
using ThreadRunners = PlainApplicationTest;

class Listener : public QObject
{
    Q_OBJECT

public:
    // Not atomic, so a listener has to hear on the thread that reads the count.
    int heard = 0;

public slots:
    void threadRunnerNotify(const QVariantMap &) { ++heard; }
};

TEST_F(ThreadRunners, ATaskRunsOnItsRunnerAndItsReplyOnThePostingThread)
{
    for (const Type type : {Type::Default, Type::Ui, Type::Message, Type::NewThread}) {
        SCOPED_TRACE(threadRunnerTypeName(type));
        QThread *taskThread = nullptr;
        const CallLog<QThread *> replied;
        postTaskWithReply(
            type, [&](Flag) { taskThread = QThread::currentThread(); }, VANTIL_FROM_HERE,
            [&](Flag) { replied(QThread::currentThread()); });

        ASSERT_TRUE(replied.wait());
        // One comparison covers both cases: for Ui both sides are true, for the other types both
        // are false.
        EXPECT_EQ(taskThread == qApp->thread(), type == Type::Ui);
        EXPECT_EQ(replied.last<0>(), qApp->thread());
    }
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(ThreadRunners, AnUnknownTypeRunsNothing)
{
    EXPECT_FALSE(postThreadRunnerTask(
        Type(7), [](Flag) { ADD_FAILURE(); }, VANTIL_FROM_HERE));
    // Gives a task that was queued in spite of the refusal the time to run and fail the test.
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(ThreadRunners, OnlyACancelBeforeTheStartHoldsBackTheReply)
{
    QSemaphore started;
    QSemaphore proceed;
    const CallLog<int> replied;

    const auto running = postTaskWithReply(
        Type::Default,
        [&](Flag cancelled) {
            // The flag is a reference, so the running task sees a cancel made after its start. It
            // is read only after proceed, which is released once both cancels are done.
            started.release();
            proceed.acquire();
            EXPECT_TRUE(cancelled);
        },
        VANTIL_FROM_HERE, [&](Flag) { replied(1); });
    // Queued behind the first task, which keeps the worker busy, so its cancel comes before its
    // start.
    const auto waiting = postTaskWithReply(
        Type::Default, [](Flag) { ADD_FAILURE(); }, VANTIL_FROM_HERE, [&](Flag) { replied(2); });

    started.acquire();
    running->cancel();
    waiting->cancel();
    proceed.release();

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_THAT(replied.calls(), testing::ElementsAre(std::tuple(1)));
}

TEST_F(ThreadRunners, FirstPostsAtOnceShareOneWorker)
{
    QMutex mutex;
    QSet<QThread *> workers;
    const auto note = [&](Flag) {
        const QMutexLocker lock(&mutex);
        workers.insert(QThread::currentThread());
    };

    // Holds all eight threads until they exist, so that their posts compete to be the first use of
    // the runner.
    QSemaphore go;
    std::vector<std::thread> posters(8);
    for (std::thread &poster : posters) {
        poster = std::thread([&] {
            go.acquire();
            postThreadRunnerTask(Type::Default, note, VANTIL_FROM_HERE);
        });
    }
    go.release(int(posters.size()));
    // All posts have to be made before the wait for idle means anything.
    for (std::thread &poster : posters)
        poster.join();

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(workers.size(), 1);
}

TEST_F(ThreadRunners, ACancelledNewThreadTaskStillReleasesItsWorker)
{
    // Linux lists one entry here for each thread of the process. Entries such as "." are in both
    // counts and do not change the comparison.
    const auto threadCount = [] { return QDir("/proc/self/task").count(); };
    const uint before = threadCount();

    getThreadRunner("new_thread")
        ->postDelayTask([](Flag) { ADD_FAILURE(); }, 500, VANTIL_FROM_HERE)
        ->cancel();

    // The worker has to be seen once before its end can be told from never having been started.
    EXPECT_GT(threadCount(), before);
    EXPECT_TRUE(waitUntil([&] { return threadCount() == before; }));
}

// A task that notes the thread that lets go of what it holds. A copy of it that the posting thread
// lets go of first waits until the worker has run the task and let go of its own: a copy kept
// across the post is then the last, however fast the poster would have been.
class LastHandTask
{
public:
    explicit LastHandTask(std::atomic<QThread *> &lastHand)
        : m_held(std::make_shared<Held>(lastHand))
    {
    }
    // Copies share one Held. A move leaves m_held null, so a moved-from task has nothing to wait
    // for.
    LastHandTask(const LastHandTask &) = default;
    LastHandTask(LastHandTask &&) = default;
    ~LastHandTask()
    {
        if (!m_held || QThread::currentThread() != m_poster)
            return;
        const QDeadlineTimer deadline(kWaitTimeoutMs);
        // A count of 1 means that this copy is the last. A second copy on the posting thread would
        // keep the count at 2, and the deadline ends that wait. After the loop the member goes,
        // and ~Held notes this thread, which fails the test.
        while (!(m_held->ran && m_held.use_count() == 1) && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    }

    void operator()(Flag) const { m_held->ran = true; }

private:
    struct Held
    {
        explicit Held(std::atomic<QThread *> &lastHand)
            : lastHand(lastHand)
        {
        }
        // Runs once, on the thread that drops the last reference, and writes to a local of the
        // test.
        ~Held() { lastHand = QThread::currentThread(); }

        std::atomic<QThread *> &lastHand;
        std::atomic<bool> ran = false;
    };

    std::shared_ptr<Held> m_held;
    // Set when the task is first made and then copied along, so a copy made on the worker still
    // names the posting thread.
    QThread *const m_poster = QThread::currentThread();
};

TEST_F(ThreadRunners, OnlyTheWorkerLetsGoOfWhatATaskHolds)
{
    const struct
    {
        const char *name;
        std::function<void(ThreadTask)> post;
    } rows[] = {
        {"new_thread",
         [](ThreadTask task) {
             postThreadRunnerTask(Type::NewThread, std::move(task), VANTIL_FROM_HERE);
         }},
        {"new_thread, delayed",
         [](ThreadTask task) {
             getThreadRunner("new_thread")->postDelayTask(std::move(task), 1, VANTIL_FROM_HERE);
         }},
        {"default",
         [](ThreadTask task) {
             postThreadRunnerTask(Type::Default, std::move(task), VANTIL_FROM_HERE);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::atomic<QThread *> lastHand = nullptr;
        // The task is moved at each step in the rows, so the posting thread should be left with
        // empty ones only.
        row.post(LastHandTask(lastHand));
        // Null means that nobody has let go yet. The wait also keeps lastHand in being until ~Held
        // has written to it.
        ASSERT_TRUE(waitUntil([&] { return lastHand != nullptr; }));
        EXPECT_NE(lastHand, QThread::currentThread());
    }
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(ThreadRunners, DelayedTasksRunOnceAtTheirTimeOrAtTheQuit)
{
    std::atomic<int> soon = 0;
    std::atomic<int> late = 0;
    getThreadRunner("default")->postDelayTask([&](Flag) { ++soon; }, 1, VANTIL_FROM_HERE);
    // Ten minutes, so only the quit can set it off within the test. The sum tells the outcomes
    // apart: 1 is one normal run, 2 would be two runs and 100 a run with the flag set.
    getThreadRunner("default")->postDelayTask([&](Flag cancelled) { late += cancelled ? 100 : 1; },
                                              600000, VANTIL_FROM_HERE);

    ASSERT_TRUE(waitUntil([&] { return soon == 1; }));
    EXPECT_EQ(late, 0);
    quit();
    EXPECT_EQ(soon, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(ThreadRunners, OnlyTheFirstQuitEndsTheRunners)
{
    // A QPointer owns nothing and turns null when its object is deleted, so it shows whether the
    // quit ended the runner.
    const QPointer<KThreadRunner> before = getThreadRunner("default").get();
    ASSERT_TRUE(before);
    quit();
    EXPECT_FALSE(before);

    // The first runner is gone, so this is a new one, made after the quit.
    const QPointer<KThreadRunner> after = getThreadRunner("default").get();
    ASSERT_TRUE(after);
    quit();
    EXPECT_TRUE(after);

    // It still works, and goes with the module.
    const CallLog<int> replied;
    postTaskWithReply(
        Type::Default, [](Flag) {}, VANTIL_FROM_HERE, [&](Flag) { replied(1); });
    ASSERT_TRUE(replied.wait());
}

// Holds a worker inside connect, just after its first connection to aboutToQuit is made, until the
// quit has begun and a slot has let go of that signal.
class ConnectHoldingApplication : public QCoreApplication
{
public:
    ConnectHoldingApplication()
        : QCoreApplication(s_argc, s_argv)
    {
    }

    // Released while the worker is held.
    QSemaphore held;

    void quitOnce()
    {
        // A quit before exec() would be lost, so it is queued for the loop to find. Each call runs
        // a loop of its own and so emits aboutToQuit anew.
        QTimer::singleShot(0, this, &QCoreApplication::quit);
        exec();
    }

protected:
    void connectNotify(const QMetaMethod &signal) override
    {
        // Qt calls this on the connecting thread, so the check leaves the main thread's
        // connections alone. The exchange lets one connection be held; later ones pass at once.
        if (signal == quitSignal() && QThread::currentThread() != thread()
            && !m_holding.exchange(true)) {
            held.release();
            // Bounded, so that a quit that never disconnects delays the worker but does not hang
            // it.
            m_letGo.tryAcquire(1, kWaitTimeoutMs);
        }
    }

    void disconnectNotify(const QMetaMethod &signal) override
    {
        // May come from another thread than the held one, which the semaphore allows.
        if (signal == quitSignal())
            m_letGo.release();
    }

private:
    static QMetaMethod quitSignal()
    {
        return QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit);
    }

    // Made before the application that refers to them.
    static inline char s_programName[] = "test";
    static inline char *s_argv[] = {s_programName, nullptr};
    static inline int s_argc = 1;

    std::atomic<bool> m_holding = false;
    QSemaphore m_letGo;
};

TEST(ThreadRunnerRegistry, FirstMadeOnAWorkerDuringTheQuitClearsAtThatQuitOnly)
{
    ConnectHoldingApplication application;
    std::thread firstUse([] { getThreadRunner("default"); });
    const bool held = application.held.tryAcquire(1, kWaitTimeoutMs);
    if (held)
        application.quitOnce();
    // Joined before the assertion can return, as destroying a joinable std::thread ends the
    // process.
    firstUse.join();
    ASSERT_TRUE(held);

    const QPointer<KThreadRunner> after = getThreadRunner("default").get();
    ASSERT_TRUE(after);
    application.quitOnce();
    EXPECT_TRUE(after) << "the second quit ended the runners too";
}

TEST_F(ThreadRunners, ATaskMayPostWhileTheQuitWaitsForIt)
{
    QSemaphore started;
    std::atomic<bool> ranAfterQuit = false;
    const auto postDuringQuit = [&](Flag cancelled) {
        started.release();
        // Leaves the loop only when the quit sets the flag, so the post below is made while the
        // main thread is inside quit().
        while (!cancelled)
            std::this_thread::yield();
        postThreadRunnerTask(
            Type::Default, [&](Flag) { ranAfterQuit = true; }, VANTIL_FROM_HERE);
    };
    postThreadRunnerTask(Type::Default, postDuringQuit, VANTIL_FROM_HERE);

    started.acquire();
    quit();
    // Also keeps ranAfterQuit in being until the second task has written to it.
    EXPECT_TRUE(waitUntil([&] { return ranAfterQuit.load(); }));
}

TEST_F(ThreadRunners, ListenersHearOnceEachInTheWayTheyAskFor)
{
    Listener queued;
    Listener direct;
    Listener removed;
    auto destroyed = std::make_unique<Listener>();
    direct.setProperty("threadrunner_sync", true);
    // queued is added twice but may hear only once, and destroyed is gone before the notification,
    // which has to pass it by.
    for (Listener *listener : {destroyed.get(), &queued, &queued, &direct, &removed})
        addThreadRunnerListener(Type::Ui, listener);
    destroyed.reset();

    const auto runner = getThreadRunner("ui");
    runner->removeListener(&removed);
    runner->notify({});
    // No event loop has run since notify(), so only the direct listener can have heard by now.
    EXPECT_EQ(direct.heard, 1);
    EXPECT_EQ(queued.heard, 0);

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(queued.heard, 1);
    EXPECT_EQ(removed.heard, 0);
}

} // namespace

#include "threadrunnerstest.moc"
