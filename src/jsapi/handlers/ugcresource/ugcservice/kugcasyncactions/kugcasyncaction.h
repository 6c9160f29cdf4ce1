#pragma once

#include "jsapi/handlers/ugcresource/ugcservice/kugcresourceinfo.h"

#include <functional>
#include <memory>

// One step of a task, run once, on the GUI thread. It reports progress any number of times and then
// at most one of success and failure. Used as a step itself, it has nothing to do and succeeds.
class KUgcAsyncAction : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(KUgcResourceInfo)>;
    using ProgressCallback = std::function<void(KUgcResourceInfo, int percent)>;

    void setResourceInfo(std::shared_ptr<KUgcResourceInfo> info);

    virtual void exec();

    // Asks a started step to stop, or to undo what it has done. It may still report afterwards.
    virtual void cancel();

    Callback onSuccess = [](const KUgcResourceInfo &) {};
    Callback onFailed = [](const KUgcResourceInfo &) {};
    ProgressCallback onProgress = [](const KUgcResourceInfo &, int) {};

protected:
    // These report nothing once the step has succeeded or failed.
    void reportProgress(int percent);
    void succeed();
    // Progress 100, then success. What is given runs in between, while the step lives.
    void complete(const std::function<void()> &beforeSuccess = {});
    // Leaves the record's code as it is.
    void fail();
    void fail(KUgcEnum::KUgcErrorCode code);
    // For want of a record, the cloud drive or the network. Reports a default record.
    void failToStart();

    // Shared with the task and its other steps.
    std::shared_ptr<KUgcResourceInfo> m_info;

private:
    void end(Callback outcome, const KUgcResourceInfo &info);

    bool m_ended = false;
};
