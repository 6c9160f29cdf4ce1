/*
 * Runs a list of actions one after another on a shared record, and chains tasks so that each waits
 * for the one ahead to be destroyed. start() queues runNext(), which hooks into an action's
 * callbacks and executes it; success leads back to runNext(), failure to fail(). Whichever of
 * success, failure and cancel first sets the state to Ended decides the outcome, and later
 * callbacks are ignored. A finished task that is not deleted holds up those behind it.
 */
#include "kugcservicetask.h"

#include "core/base/kcontextbinder.h"

#include <utility>

namespace {

// Has a listener called after what the callback does already.
template<typename Callback, typename Listener>
void listenTo(Callback &callback, Listener listener)
{
    callback = [previous = std::move(callback), listener](const auto &...args) {
        previous(args...);
        listener(args...);
    };
}

} // namespace

KUgcServiceTask::KUgcServiceTask(QObject *parent, std::shared_ptr<KUgcResourceInfo> info,
                                 Actions actions)
    : QObject(parent)
    , m_info(std::move(info))
    , m_pendingActions(std::move(actions))
{
    m_pendingActions.removeAll(nullptr);
    for (KUgcAsyncAction *action : qAsConst(m_pendingActions)) {
        action->setResourceInfo(m_info);
        action->setParent(this);
    }
}

KUgcServiceTask::~KUgcServiceTask()
{
    // Joins the neighbours: when B goes from A, B, C, then C follows A.
    if (m_previous)
        m_previous->m_next = m_next;
    if (m_next)
        m_next->m_previous = m_previous;

    onDestroyed(m_next);
    // Only the head of the chain starts its successor; behind a task that is still there, the next
    // one goes on waiting.
    if (m_next && !m_previous)
        m_next->start();
}

void KUgcServiceTask::start()
{
    if (m_state != State::New)
        return;
    m_state = State::Started;
    // Queued, so that no action runs before start() has returned to its caller.
    QMetaObject::invokeMethod(this, &KUgcServiceTask::runNext, Qt::QueuedConnection);
}

void KUgcServiceTask::cancel()
{
    // The state changes first, so a callback made while the actions are being cancelled finds the
    // task ended. After an earlier success nothing is undone, and the task is just deleted.
    if (std::exchange(m_state, State::Ended) != State::Ended)
        cancelStartedActions();
    deleteLater();
}

void KUgcServiceTask::appendTask(KUgcServiceTask *task)
{
    KUgcServiceTask *last = this;
    while (last->m_next)
        last = last->m_next;
    last->m_next = task;
    task->m_previous = last;
}

void KUgcServiceTask::runNext()
{
    if (hasEnded())
        return;
    if (m_pendingActions.isEmpty()) {
        m_state = State::Ended;
        return announce(onSuccess);
    }

    KUgcAsyncAction *action = m_pendingActions.takeFirst();
    listenTo(action->onSuccess, KContextBinder(this, [this](const auto &) { runNext(); }));
    listenTo(action->onFailed, KContextBinder(this, [this](const auto &) { fail(); }));
    listenTo(action->onProgress,
             KContextBinder(this, [this](const auto &, int percent) { reportProgress(percent); }));
    // Listed before exec(), so that a callback during that call already counts this action as
    // started.
    m_startedActions.append(action);
    action->exec();
}

void KUgcServiceTask::reportProgress(int stepPercent)
{
    if (hasEnded() || !m_info)
        return;

    // The running action is in the list but not done. With four actions and the second at 50, the
    // task is at (100 + 50) / 4, reported as 37.
    const auto done = float(m_startedActions.size() - 1);
    const auto total = float(m_startedActions.size() + m_pendingActions.size());
    // A copy, so that the callable lives on even if the listener deletes this task.
    const KUgcAsyncAction::ProgressCallback report = onProgress;
    report(*m_info, int((done * 100.0f + float(stepPercent)) * (1.0f / total)));
}

void KUgcServiceTask::fail()
{
    if (std::exchange(m_state, State::Ended) == State::Ended)
        return;
    cancelStartedActions();
    announce(onFailed);
}

void KUgcServiceTask::cancelStartedActions()
{
    // The list also holds the steps that have succeeded, because their work may need undoing too,
    // such as a committed cloud file.
    const Actions started = std::exchange(m_startedActions, {});
    for (const QPointer<KUgcAsyncAction> &action : started) {
        if (action)
            action->cancel();
    }
}

// Takes the callback by value for the same reason as reportProgress() copies its own.
void KUgcServiceTask::announce(KUgcAsyncAction::Callback outcome) const
{
    if (m_info)
        outcome(*m_info);
}
