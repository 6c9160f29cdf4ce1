#pragma once

#include <win32/types.h>

// Message-only windows. Those of all processes that share an office home can find each other.
//
// A window belongs to the thread that created it, which can have one: CreateWindowExW fails with
// EBUSY on a thread that has one already. Its procedure is called from that thread's event loop,
// and while that thread waits in SendMessageTimeoutW, for one message at a time: a message that
// comes while it runs an event loop or sends is handed to it once it has returned.
//
// A procedure returns TRUE for a WM_COPYDATA that it has taken. One that returns FALSE is handed
// the same message again shortly, and no other meanwhile; its sender goes on waiting, and is
// answered 0 if its time runs out first.

using ATOM = WORD;
using HINSTANCE = HMODULE;
using HWND = struct WindowHandle *;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using WPARAM = ULONG_PTR;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

#define CALLBACK
#define HWND_MESSAGE (reinterpret_cast<HWND>(-3))

constexpr UINT WM_COPYDATA = 0x4a;
constexpr UINT WM_NCCREATE = 0x81;
constexpr UINT WM_NCDESTROY = 0x82;
constexpr int GWLP_USERDATA = -21;
constexpr UINT SMTO_NORMAL = 0;
constexpr DWORD MSGFLT_ALLOW = 1;

struct WNDCLASSEXW
{
    UINT cbSize;
    WNDPROC lpfnWndProc;
    HINSTANCE hInstance;
    LPCWSTR lpszClassName;
};

struct CREATESTRUCTW
{
    void *lpCreateParams;
};

struct COPYDATASTRUCT
{
    ULONG_PTR dwData;
    DWORD cbData;
    void *lpData;
};

WIN32_EXPORT ATOM RegisterClassExW(const WNDCLASSEXW *windowClass);
// Fails while the class has a window.
WIN32_EXPORT BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

WIN32_EXPORT HWND CreateWindowExW(DWORD extendedStyle, LPCWSTR className, LPCWSTR title,
                                  DWORD style, int x, int y, int width, int height, HWND parent,
                                  void *menu, HINSTANCE instance, void *parameter);
// On the window's thread, or on any once that has ended. A procedure may destroy its own window:
// a send to it fails from then on, and the message it is handling is answered as it returns.
WIN32_EXPORT BOOL DestroyWindow(HWND window);

// The index is GWLP_USERDATA.
WIN32_EXPORT LONG_PTR GetWindowLongPtrW(HWND window, int index);
WIN32_EXPORT LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
WIN32_EXPORT LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window of a process that has crashed is still found, until something is sent to it.
WIN32_EXPORT HWND FindWindowExW(HWND parent, HWND after, LPCWSTR className, LPCWSTR title);
WIN32_EXPORT BOOL IsWindow(HWND window);

// The message is WM_COPYDATA. Non-zero once the window has handled it; 0 when that did not happen
// in time, or the window gave the message up or could not be reached. Only windows of this user,
// in a folder that no other user can write to, are sent to.
WIN32_EXPORT LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT flags, UINT timeoutMs, ULONG_PTR *result);
