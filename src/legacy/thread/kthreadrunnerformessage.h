#pragma once

#include "kthreadrunner.h"

#include <memory>
#include <string>
#include <windows.h>

namespace vantil::base {

// A worker that also owns the hidden window through which other processes reach this module.
// Listeners get each message as {"runner": "message", "message": {"type": n, "content": text}}.
// While those called through their event loops have a bounded amount still to take, the window
// holds back further messages, and the worker goes on with its own tasks: a sender is answered only
// as fast as they take them. A window whose runner is going takes no message.
class KThreadRunnerForMessage : public KThreadRunner
{
public:
    KThreadRunnerForMessage();
    ~KThreadRunnerForMessage() override;

    bool init() override;
    ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) override;
    ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                   const KThreadTaskLocation &location) override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    class Undelivered;

    void createMessageWindow();
    BOOL onCopyData(const COPYDATASTRUCT &data);

    const std::wstring m_className;
    const std::wstring m_title;
    // Shared with the receipts of the messages, which can outlive the runner.
    const std::shared_ptr<Undelivered> m_undelivered;
    KLazyPoster m_poster;
    // These belong to the worker while it runs.
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
};

class KTaskSchduler
{
public:
    // Sends UTF-8 text to the named module in every process, this one included, from the "message"
    // runner. Nothing tells whether it arrived.
    static ThreadTaskHandle sendMessage(const QString &targetModule, int type,
                                        const QByteArray &content);
};

} // namespace vantil::base
