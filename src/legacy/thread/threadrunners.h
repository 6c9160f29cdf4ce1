#pragma once

#include "kthreadrunner.h"

// The process's runners. Each is made on first use and destroyed when the application emits
// aboutToQuit; one asked for after that is made anew. Any thread may call these.
namespace vantil::base {

// For an unknown type the task is dropped and the handle is null.
ThreadTaskHandle postThreadRunnerTask(KThreadRunnerType type, ThreadTask task,
                                      const KThreadTaskLocation &location);

// After the task, the reply runs on the calling thread, if that still exists. A task that is
// cancelled before it starts has no reply.
ThreadTaskHandle postTaskWithReply(KThreadRunnerType type, ThreadTask task,
                                   const KThreadTaskLocation &location, ThreadTask reply);
ThreadTask buildSyncReplyTask(ThreadTask task, ThreadTask reply);

void addThreadRunnerListener(KThreadRunnerType type, QObject *listener);

// Null for an unknown name.
QSharedPointer<KThreadRunner> getThreadRunner(const QString &name);

void clearThreadRunners();

} // namespace vantil::base
