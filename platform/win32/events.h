#pragma once

#include <win32/types.h>

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;

// Events are unnamed and reset themselves: one wait takes one signal.
WIN32_EXPORT HANDLE CreateEventA(void *attributes, BOOL manualReset, BOOL signalled,
                                 const char *name);
WIN32_EXPORT BOOL SetEvent(HANDLE event);
// For an event or a process: a process is signalled once it has ended.
WIN32_EXPORT DWORD WaitForSingleObject(HANDLE object, DWORD timeoutMs);
WIN32_EXPORT BOOL CloseHandle(HANDLE object);
