#pragma once

#include "kugcasyncactions/kugcasyncaction.h"

#include <QPointer>

// Runs steps one after another on one shared record. The first failure ends it, and the steps that
// have started are cancelled so that they can undo their work.
//
// Tasks may be chained. The creator starts the first; each of the others starts when every task
// before it has been destroyed.
class KUgcServiceTask : public QObject
{
    Q_OBJECT

public:
    using Actions = QList<QPointer<KUgcAsyncAction>>;

    // The task becomes the steps' parent.
    KUgcServiceTask(QObject *parent, std::shared_ptr<KUgcResourceInfo> info, Actions actions);
    ~KUgcServiceTask() override;

    // The first step runs on a later turn. Only the first call counts.
    void start();

    // Silences the task, cancels its steps and deletes it later. A task that has already ended
    // undoes nothing.
    void cancel();

    // By success, failure or cancel().
    bool hasEnded() const { return m_state == State::Ended; }

    // Puts a task at the end of this one's chain.
    void appendTask(KUgcServiceTask *task);
    QPointer<KUgcServiceTask> nextTask() const { return m_next; }

    // At most one of the first two is called, and no progress follows it. The task does not delete
    // itself then; its creator does.
    KUgcAsyncAction::Callback onSuccess = [](const KUgcResourceInfo &) {};
    KUgcAsyncAction::Callback onFailed = [](const KUgcResourceInfo &) {};
    // Of the whole task, from 0 to 100.
    KUgcAsyncAction::ProgressCallback onProgress = [](const KUgcResourceInfo &, int) {};
    // Given the next task of the chain, or null.
    std::function<void(KUgcServiceTask *)> onDestroyed = [](KUgcServiceTask *) {};

private:
    enum class State { New, Started, Ended };

    void runNext();
    void reportProgress(int stepPercent);
    void fail();
    void cancelStartedActions();
    void announce(KUgcAsyncAction::Callback outcome) const;

    const std::shared_ptr<KUgcResourceInfo> m_info;
    Actions m_startedActions;
    Actions m_pendingActions;
    State m_state = State::New;
    QPointer<KUgcServiceTask> m_previous;
    QPointer<KUgcServiceTask> m_next;
};
