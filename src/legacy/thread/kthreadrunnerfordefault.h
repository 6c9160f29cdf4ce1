#pragma once

#include "kthreadrunner.h"

namespace vantil::base {

// Runs tasks one after another on one worker. Delayed tasks that are still waiting when the runner
// is destroyed are run early rather than lost.
class KThreadRunnerForDefault : public KThreadRunner
{
public:
    KThreadRunnerForDefault();
    ~KThreadRunnerForDefault() override;

    bool init() override;
    ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) override;
    ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                   const KThreadTaskLocation &location) override;

private:
    class PendingTasks;

    void waitForQuit();

    // Shared with the tasks on the worker, so that none of them has to touch the runner.
    std::shared_ptr<PendingTasks> m_pending;
    std::shared_ptr<void> m_drainedEvent;
    KLazyPoster m_poster;
};

} // namespace vantil::base
