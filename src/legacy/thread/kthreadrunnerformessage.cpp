#include "kthreadrunnerformessage.h"

#include "core/base/logging.h"
#include "core/base/moduleinfo.h"
#include "threadrunners.h"

#include <vector>

namespace vantil::base {
namespace {

constexpr UINT kSendTimeoutMs = 5000;

QString ownModule()
{
    return currentModuleName().section('.', 0, 0);
}

std::wstring windowClassOf(const QString &module)
{
    return L"DCDF7F48-842B-461A-8728-48A398E28834_" + module.toStdWString();
}

std::wstring windowTitleOf(const QString &module)
{
    return L"ThreadRunnerWindow_" + module.toStdWString();
}

std::vector<HWND> findWindowsOf(const QString &module)
{
    const std::wstring className = windowClassOf(module);
    const std::wstring title = windowTitleOf(module);

    std::vector<HWND> windows;
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, className.c_str(), title.c_str())))
        windows.push_back(window);
    return windows;
}

// Lets processes of lower integrity send to the window. Before Windows 7 the function is missing.
void allowCopyDataFromAnyProcess(HWND window)
{
    using ChangeFilter = BOOL (*)(HWND, UINT message, DWORD action, void *status);
    const auto changeFilter = reinterpret_cast<ChangeFilter>(
        GetProcAddress(GetModuleHandleW(L"User32.dll"), "ChangeWindowMessageFilterEx"));
    if (changeFilter)
        changeFilter(window, WM_COPYDATA, MSGFLT_ALLOW, nullptr);
}

} // namespace

// The content of the messages that the window has handed to listeners on their event loops, and
// that they have not had yet. A sender is answered as soon as the window procedure has taken its
// message, and can send the next at once: unless the window holds messages back while this is
// large, peers that send as fast as they can fill the memory faster than the listeners empty it.
// Any thread.
class KThreadRunnerForMessage::Undelivered : public std::enable_shared_from_this<Undelivered>
{
public:
    // Null while the content would pass the bound, unless nothing is waiting, and once the runner
    // is going, since its listeners will take nothing more. It counts until the receipt has been
    // let go.
    std::shared_ptr<void> admit(qint64 bytes)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_closed || (m_bytes > 0 && m_bytes + bytes > kMaxBytes))
            return nullptr;
        m_bytes += bytes;
        return std::shared_ptr<Receipt>(new Receipt{shared_from_this(), bytes});
    }

    // Admits nothing more.
    void close()
    {
        const QMutexLocker lock(&m_mutex);
        m_closed = true;
    }

private:
    // A broadcast carries a few kilobytes of JSON, so that this is thousands of them.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    // Made once, and shared.
    struct Receipt
    {
        ~Receipt() { of->deliver(bytes); }

        const std::shared_ptr<Undelivered> of;
        const qint64 bytes;
    };

    void deliver(qint64 bytes)
    {
        const QMutexLocker lock(&m_mutex);
        m_bytes -= bytes;
    }

    QMutex m_mutex;
    qint64 m_bytes = 0;
    bool m_closed = false;
};

KThreadRunnerForMessage::KThreadRunnerForMessage()
    : KThreadRunner(KThreadRunnerType::Message)
    , m_className(windowClassOf(ownModule()))
    , m_title(windowTitleOf(ownModule()))
    , m_undelivered(std::make_shared<Undelivered>())
{
}

KThreadRunnerForMessage::~KThreadRunnerForMessage()
{
    // The worker ends first: it may be creating the window, or sending. From now on the window
    // takes no message, and its senders are not told that it was handled.
    m_undelivered->close();
    m_poster.reset();

    if (m_window)
        DestroyWindow(m_window);
    if (m_instance)
        UnregisterClassW(m_className.c_str(), m_instance);
}

bool KThreadRunnerForMessage::init()
{
    const auto create = [this](const volatile bool &cancelled) {
        if (!cancelled)
            createMessageWindow();
    };
    postTask(create, VANTIL_FROM_HERE);
    return true;
}

ThreadTaskHandle KThreadRunnerForMessage::postTask(ThreadTask task,
                                                   const KThreadTaskLocation &location)
{
    return m_poster->postTask(std::move(task), location);
}

ThreadTaskHandle KThreadRunnerForMessage::postDelayTask(ThreadTask task, int ms,
                                                        const KThreadTaskLocation &location)
{
    return m_poster->postDelayTask(std::move(task), ms, location);
}

void KThreadRunnerForMessage::createMessageWindow()
{
    if (m_window)
        return;

    m_instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = m_instance;
    windowClass.lpszClassName = m_className.c_str();
    RegisterClassExW(&windowClass);

    m_window = CreateWindowExW(0, m_className.c_str(), m_title.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, m_instance, this);
    // Taken now, because writing to the log changes it.
    const DWORD error = GetLastError();
    logInfo(QStringLiteral("KThreadRunnerForMessage::createMessageWindow  hwnd: %1 classname %2 "
                           "windowName %3")
                .arg(QString::number(quintptr(m_window)), QString::fromStdWString(m_className),
                     QString::fromStdWString(m_title)));

    if (IsWindow(m_window))
        allowCopyDataFromAnyProcess(m_window);
    else
        logInfo(QStringLiteral("KThreadRunnerForMessage::createMessageWindow error %1").arg(error));
}

LRESULT KThreadRunnerForMessage::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam)
{
    auto *runner =
        reinterpret_cast<KThreadRunnerForMessage *>(GetWindowLongPtrW(window, GWLP_USERDATA));

    if (message == WM_COPYDATA && runner)
        return runner->onCopyData(*reinterpret_cast<const COPYDATASTRUCT *>(lParam));

    if (message == WM_NCCREATE) {
        void *creator = reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL KThreadRunnerForMessage::onCopyData(const COPYDATASTRUCT &data)
{
    const std::shared_ptr<void> receipt = m_undelivered->admit(data.cbData);
    if (!receipt)
        return FALSE;
    const QVariantMap message{
        {"type", qint64(data.dwData)},
        {"content", QString::fromUtf8(static_cast<const char *>(data.lpData), int(data.cbData))}};
    notify({{"runner", name()}, {"message", message}}, receipt);
    return TRUE;
}

ThreadTaskHandle KTaskSchduler::sendMessage(const QString &targetModule, int type,
                                            const QByteArray &content)
{
    const auto send = [targetModule, type, content](const volatile bool &cancelled) {
        COPYDATASTRUCT data{ULONG_PTR(LONG_PTR(type)), DWORD(content.size()),
                            const_cast<char *>(content.constData())};
        for (HWND window : findWindowsOf(targetModule)) {
            // A quit waits for this task, and each hung window would hold it for the time-out.
            if (cancelled)
                return;
            if (IsWindow(window)) {
                SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                    SMTO_NORMAL, kSendTimeoutMs, nullptr);
            }
        }
    };
    return postThreadRunnerTask(KThreadRunnerType::Message, send, VANTIL_FROM_HERE);
}

} // namespace vantil::base
