#include "kthreadrunnerfordefault.h"

#include <QMap>
#include <QUuid>

#include <utility>
#include <windows.h>

namespace vantil::base {

constexpr DWORD kDrainTimeoutMs = 1500;

// The delayed tasks that have not run. Whoever takes a task out runs it, so it runs only once.
class KThreadRunnerForDefault::PendingTasks
{
public:
    QString add(ThreadTask task)
    {
        const QString id = QUuid::createUuid().toString();
        const QMutexLocker lock(&m_mutex);
        m_tasks[id] = std::move(task);
        return id;
    }

    ThreadTask take(const QString &id)
    {
        const QMutexLocker lock(&m_mutex);
        return m_tasks.take(id);
    }

    QList<ThreadTask> takeAll()
    {
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_tasks, {}).values();
    }

private:
    QMutex m_mutex;
    QMap<QString, ThreadTask> m_tasks;
};

KThreadRunnerForDefault::KThreadRunnerForDefault()
    : KThreadRunner(KThreadRunnerType::Default)
    , m_pending(std::make_shared<PendingTasks>())
{
}

KThreadRunnerForDefault::~KThreadRunnerForDefault()
{
    waitForQuit();
}

bool KThreadRunnerForDefault::init()
{
    if (HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr))
        m_drainedEvent.reset(event, CloseHandle);
    return true;
}

ThreadTaskHandle KThreadRunnerForDefault::postTask(ThreadTask task,
                                                   const KThreadTaskLocation &location)
{
    return m_poster->postTask(std::move(task), location);
}

ThreadTaskHandle KThreadRunnerForDefault::postDelayTask(ThreadTask task, int ms,
                                                        const KThreadTaskLocation &location)
{
    const QString id = m_pending->add(std::move(task));
    const auto wrapper = [pending = m_pending, id](const volatile bool &cancelled) {
        if (const ThreadTask due = pending->take(id))
            due(cancelled);
    };
    return m_poster->postDelayTask(wrapper, ms, location);
}

void KThreadRunnerForDefault::waitForQuit()
{
    const QList<ThreadTask> tasks = m_pending->takeAll();
    if (tasks.isEmpty())
        return;

    const auto drain = [tasks, event = m_drainedEvent](const volatile bool &cancelled) {
        for (const ThreadTask &task : tasks) {
            // The flag rises when the runner has given up waiting.
            if (cancelled)
                return;
            const bool ownFlag = false;
            task(ownFlag);
        }
        if (event)
            SetEvent(event.get());
    };
    m_poster->postTask(drain, VANTIL_FROM_HERE);

    if (m_drainedEvent)
        WaitForSingleObject(m_drainedEvent.get(), kDrainTimeoutMs);
}

} // namespace vantil::base
