#include "waiting.h"

#include <tlxlite/core/kbackgroundwork.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <utility>

namespace {

// Notices queued calls, deferred deletions and layout requests as the GUI thread delivers them.
class QueueWatcher : public QObject
{
public:
    QueueWatcher() { QCoreApplication::instance()->installEventFilter(this); }

    bool takeActivity() { return std::exchange(m_active, false); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        m_active |= event->type() == QEvent::MetaCall || event->type() == QEvent::DeferredDelete
            || event->type() == QEvent::LayoutRequest;
        return false;
    }

private:
    bool m_active = true;
};

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The condition may come true on another thread, which sends no event.
    constexpr int kPollMs = 2;
    QTimer wakeUp;
    wakeUp.start(kPollMs);

    const QDeadlineTimer deadline(timeoutMs < 0 ? -1 : timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool waitUntilIdle(int timeoutMs)
{
    // Work that ends on another thread may queue a call as its last act, so idle means: none was
    // pending before a turn of the loop, and that turn had nothing to deliver.
    QueueWatcher queue;
    bool wasWorking = true;
    return waitUntil(
        [&] {
            const bool working = KBackgroundWork::isPending();
            const bool quiet = !queue.takeActivity();
            return !std::exchange(wasWorking, working) && !working && quiet;
        },
        timeoutMs);
}
