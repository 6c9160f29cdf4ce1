#include "kthreadrunnerforui.h"

namespace vantil::base {

KThreadRunnerForUI::KThreadRunnerForUI()
    : KThreadRunner(KThreadRunnerType::Ui)
{
}

ThreadTaskHandle KThreadRunnerForUI::postTask(ThreadTask task, const KThreadTaskLocation &location)
{
    return KThreadTaskPoster::postMainThreadTask(std::move(task), location);
}

ThreadTaskHandle KThreadRunnerForUI::postDelayTask(ThreadTask task, int ms,
                                                   const KThreadTaskLocation &location)
{
    return KThreadTaskPoster::postMainThreadDelayTask(std::move(task), ms, location);
}

} // namespace vantil::base
