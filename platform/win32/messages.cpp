#include "messages.h"

#include "mailbox.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QtEndian>

#include <map>

// A window's handle is the address of its mailbox: the upper half stands for its class and title,
// the lower half is random.

namespace {

struct Window
{
    std::wstring className;
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    std::unique_ptr<Mailbox> mailbox;
};

// Those of this process. No procedure is called under the mutex.
QMutex mutex;
std::map<std::wstring, WNDPROC> classes;
std::map<HWND, Window> windows;

constexpr int kHalfBits = 32;

quint64 kindOf(LPCWSTR className, LPCWSTR title)
{
    const QString name = QString::fromWCharArray(className) + '\n' + QString::fromWCharArray(title);
    return qFromBigEndian<quint32>(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).constData());
}

Mailbox::Address addressOf(HWND window)
{
    return reinterpret_cast<Mailbox::Address>(window);
}

HWND windowAt(Mailbox::Address address)
{
    return reinterpret_cast<HWND>(address);
}

Window *findOwn(HWND window)
{
    const QMutexLocker lock(&mutex);
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

} // namespace

ATOM RegisterClassExW(const WNDCLASSEXW *windowClass)
{
    const QMutexLocker lock(&mutex);
    return classes.emplace(windowClass->lpszClassName, windowClass->lpfnWndProc).second;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    const QMutexLocker lock(&mutex);
    const bool inUse = std::any_of(windows.begin(), windows.end(), [&](const auto &entry) {
        return entry.second.className == className;
    });
    return !inUse && classes.erase(className) > 0;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD, int, int, int, int, HWND,
                     void *, HINSTANCE, void *parameter)
{
    QMutexLocker lock(&mutex);
    const auto windowClass = classes.find(className);
    if (windowClass == classes.end()) {
        errno = ENOENT;
        return nullptr;
    }

    const WNDPROC procedure = windowClass->second;
    HWND window =
        windowAt(kindOf(className, title) << kHalfBits | QRandomGenerator::system()->generate());
    auto mailbox = Mailbox::open(addressOf(window), [=](quint64 type, QByteArray content) {
        COPYDATASTRUCT data{type, DWORD(content.size()), content.data()};
        return procedure(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != FALSE;
    });
    if (!mailbox)
        return nullptr;
    windows[window] = {className, procedure, 0, std::move(mailbox)};
    lock.unlock();

    CREATESTRUCTW creation{parameter};
    procedure(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&creation));
    return window;
}

BOOL DestroyWindow(HWND window)
{
    const Window *own = findOwn(window);
    if (!own)
        return FALSE;
    own->procedure(window, WM_NCDESTROY, 0, 0);

    const QMutexLocker lock(&mutex);
    const auto found = windows.find(window);
    if (found == windows.end())
        return FALSE;
    // The call may come from the window's own procedure, which its mailbox is running.
    Mailbox::close(std::move(found->second.mailbox));
    windows.erase(found);
    return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND window, int)
{
    const Window *own = findOwn(window);
    return own ? own->userData : 0;
}

LONG_PTR SetWindowLongPtrW(HWND window, int, LONG_PTR value)
{
    Window *own = findOwn(window);
    return own ? std::exchange(own->userData, value) : 0;
}

LRESULT DefWindowProcW(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_NCCREATE;
}

HWND FindWindowExW(HWND, HWND after, LPCWSTR className, LPCWSTR title)
{
    const quint64 kind = kindOf(className, title);
    for (const Mailbox::Address address : Mailbox::addresses()) {
        if (address >> kHalfBits == kind && address > addressOf(after))
            return windowAt(address);
    }
    return nullptr;
}

BOOL IsWindow(HWND window)
{
    return Mailbox::exists(addressOf(window));
}

LRESULT SendMessageTimeoutW(HWND window, UINT, WPARAM, LPARAM lParam, UINT, UINT timeoutMs,
                            ULONG_PTR *)
{
    const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
    const auto content =
        QByteArray::fromRawData(static_cast<const char *>(data->lpData), int(data->cbData));
    return Mailbox::send(addressOf(window), data->dwData, content, int(timeoutMs));
}
