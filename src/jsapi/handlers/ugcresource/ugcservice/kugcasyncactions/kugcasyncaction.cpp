/*
 * Keeps a step's reports in order. Success and all kinds of failure meet in end(), where m_ended
 * lets the first one through and silences later progress.
 */
#include "kugcasyncaction.h"

#include <QPointer>

#include <utility>

void KUgcAsyncAction::setResourceInfo(std::shared_ptr<KUgcResourceInfo> info)
{
    m_info = std::move(info);
}

void KUgcAsyncAction::exec()
{
    if (m_info)
        complete();
    else
        failToStart();
}

void KUgcAsyncAction::cancel() {}

void KUgcAsyncAction::reportProgress(int percent)
{
    // A copy, because the listener may delete the step, and the member with it, while it runs.
    const ProgressCallback report = onProgress;
    if (!m_ended)
        report(*m_info, percent);
}

void KUgcAsyncAction::succeed()
{
    end(onSuccess, *m_info);
}

void KUgcAsyncAction::complete(const std::function<void()> &beforeSuccess)
{
    // Whoever hears of the progress may run an event loop, and cancel the task in it.
    const QPointer<QObject> alive(this);
    reportProgress(100);
    if (!alive)
        return;
    if (beforeSuccess)
        beforeSuccess();
    succeed();
}

void KUgcAsyncAction::fail()
{
    end(onFailed, *m_info);
}

void KUgcAsyncAction::fail(KUgcEnum::KUgcErrorCode code)
{
    m_info->errorCode = code;
    fail();
}

void KUgcAsyncAction::failToStart()
{
    // The record may be null here, so it is not touched.
    end(onFailed, {});
}

void KUgcAsyncAction::end(Callback outcome, const KUgcResourceInfo &info)
{
    // The flag is set before the call, so an outcome reported from within the callback is dropped.
    if (!std::exchange(m_ended, true))
        outcome(info);
}
