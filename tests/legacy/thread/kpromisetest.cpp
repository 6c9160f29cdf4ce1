/*
 * Checks in which order the steps of a promise chain run, and how throttled calls merge. step()
 * builds steps that note their name and then resolve, reject or do neither. run() starts a chain,
 * waits for idle, checks that the promise has gone and returns the names as one string, such as "a
 * x c". The throttle cases count calls against real timers.
 */
#include "legacy/thread/kpromise.h"

#include "legacy/thread/timers.h"
#include "support/suitetest.h"

#include <QPointer>

using namespace vantil::base;

namespace {

class Promise : public PlainApplicationTest
{
protected:
    enum Outcome { Resolve, Reject, Abandon };

    PromiseStep step(const QString &name, Outcome outcome = Resolve)
    {
        return
            [this, name, outcome](const PromiseCallback &resolve, const PromiseCallback &reject) {
                m_ran.append(name);
                if (outcome != Abandon)
                    (outcome == Resolve ? resolve : reject)();
            };
    }

    // The names of the steps that ran. None may run inside start(), and the promise has to go.
    QString run(KPromise *promise)
    {
        m_ran.clear();
        // A QPointer turns null once its object is deleted, so it can be tested after the promise
        // has gone.
        const QPointer<KPromise> started = promise->start();
        EXPECT_EQ(m_ran, QStringList());
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_FALSE(started) << "the promise was left behind";
        return m_ran.join(' ');
    }

private:
    QStringList m_ran;
};

TEST_F(Promise, ARejectionGoesToTheNextFailureHandlerOrEndsTheChain)
{
    EXPECT_EQ(run(KPromise::create(step("a"))->then(step("b"), step("x"))->then(step("c"))),
              "a b c");
    // The rejection ends at the then() that has no failure handler, so y does not run although it
    // comes later.
    EXPECT_EQ(run(KPromise::create(step("a", Reject))->then(step("b"))->then(step("c"), step("y"))),
              "a");
    // A failure handler that resolves puts the chain back on its way, so c runs after x.
    EXPECT_EQ(run(KPromise::create(step("a", Reject))->then(step("b"), step("x"))->then(step("c"))),
              "a x c");
    EXPECT_EQ(run(KPromise::create(step("a", Reject))
                      ->then(step("b"), step("x", Reject))
                      ->then(step("c"), step("y"))),
              "a x y");
}

TEST_F(Promise, AGroupJoinsOrFailsOnce)
{
    const auto join = [&](const QList<PromiseStep> &group) {
        return run(KPromise::all(group)->then(step("joined"), step("failed")));
    };
    EXPECT_EQ(join({step("a"), step("b")}), "a b joined");
    // One rejection does not keep the other members from running, and two of them still give a
    // single "failed".
    EXPECT_EQ(join({step("a", Reject), step("b")}), "a b failed");
    EXPECT_EQ(join({step("a", Reject), step("b", Reject)}), "a b failed");
    // A member that does neither leaves the group open: no handler runs, yet run() still requires
    // the promise to go.
    EXPECT_EQ(join({step("a"), step("b", Abandon)}), "a b");
    EXPECT_EQ(join({}), "joined");
    EXPECT_EQ(run(KPromise::all({})), "");
}

TEST_F(Promise, AnAbandonedChainIsDeleted)
{
    EXPECT_EQ(run(KPromise::create(step("a", Abandon))->then(step("b"), step("x"))), "a");
}

using ThrottledCall = PlainApplicationTest;

TEST_F(ThrottledCall, MergesABurstAndCallsFromWithinItself)
{
    const CallLog<> ran;
    // Declared before it is assigned, because the function it throttles calls it again through
    // this reference.
    std::function<void()> trigger;
    trigger = makeThrottledCall(
        [&] {
            ran();
            trigger();
        },
        1);

    // Each round triggers twice and its run triggers once more, yet the count rises by one: from 0
    // to 1, then to 2.
    for (const int burst : {1, 2}) {
        trigger();
        trigger();
        EXPECT_EQ(ran.count(), burst - 1);

        // A later timer: whatever the burst has started fires before it.
        const CallLog<> later;
        startSingleShotTimer(20, later);
        ASSERT_TRUE(later.wait());
        EXPECT_EQ(ran.count(), burst);
    }
}

TEST_F(ThrottledCall, OneThatNeverFiresGoesWithTheApplication)
{
    // The sanitizer run fails this case if the timer stays behind.
    const CallLog<> ran;
    // The throttled call is a temporary that is gone after this statement, so only its timer of a
    // minute is left for quit() to deal with.
    makeThrottledCall(ran, 60000)();
    quit();
    EXPECT_EQ(ran.count(), 0);
}

} // namespace
