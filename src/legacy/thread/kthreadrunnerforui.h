#pragma once

#include "kthreadrunner.h"

namespace vantil::base {

// Runs tasks on the application's main thread.
class KThreadRunnerForUI : public KThreadRunner
{
public:
    KThreadRunnerForUI();

    ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) override;
    ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                   const KThreadTaskLocation &location) override;
};

} // namespace vantil::base
