#pragma once

#include <tlxlite/core/kthreadtaskposter.h>

#include <QMutex>
#include <QPointer>
#include <QVariant>

#include <memory>

// The place in the source from which a task is being posted.
#define VANTIL_FROM_HERE (KThreadTaskLocation{Q_FUNC_INFO, __FILE__, __LINE__})

namespace vantil::base {

enum class KThreadRunnerType : int { Default, Ui, Message, NewThread };

// Null when nothing was posted.
using ThreadTaskHandle = QSharedPointer<KThreadTaskCanceller>;

// Empty for a value that is no runner type.
QString threadRunnerTypeName(KThreadRunnerType type);

// Decides which thread runs a task, and passes messages on to its listeners. Any thread may call
// it.
class KThreadRunner : public QObject
{
public:
    explicit KThreadRunner(KThreadRunnerType type);

    // Called once after construction; false makes the runner unusable. It must not ask the registry
    // for a runner.
    virtual bool init();
    virtual QString name() const;

    virtual ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) = 0;
    virtual ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                           const KThreadTaskLocation &location) = 0;

    // A listener has a slot threadRunnerNotify(QVariantMap), which is called through its own
    // thread's event loop, or directly if its property "threadrunner_sync" is true. A listener that
    // is called directly must not add, remove or delete listeners. Listeners are held weakly.
    virtual void addListener(QObject *listener);
    virtual void removeListener(QObject *listener);
    // The receipt, if any, is let go once each listener called through its event loop has been
    // called or has gone.
    void notify(const QVariantMap &message, const std::shared_ptr<void> &receipt = nullptr);

private:
    const KThreadRunnerType m_type;
    QMutex m_mutex;
    QList<QPointer<QObject>> m_listeners;
};

// The worker of a runner that has one: it is made by the first post, from whichever thread.
class KLazyPoster
{
public:
    KThreadTaskPoster *operator->();

    // Ends the worker, if there is one, after its running task.
    void reset();

private:
    QMutex m_mutex;
    std::unique_ptr<KThreadTaskPoster> m_poster;
};

} // namespace vantil::base
