#pragma once

#include <win32/types.h>

constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD SYNCHRONIZE = 0x00100000;
// GetLastError gives errno here: these are EACCES and EINVAL.
constexpr DWORD ERROR_ACCESS_DENIED = 13;
constexpr DWORD ERROR_INVALID_PARAMETER = 22;

// A handle of the process of this host with the id, which goes on naming that process once it has
// ended, and never one that is given the id after it. Null when there is none:
// ERROR_INVALID_PARAMETER. The access asked for is not checked. Wait for it and close it with the
// calls of events.h.
WIN32_EXPORT HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

// The path of the program that the process runs. The size is that of the buffer, in characters, and
// becomes that of the path, without its final zero. Fails with ERROR_ACCESS_DENIED where this
// process may not look into that one, with ERROR_INSUFFICIENT_BUFFER where the path does not fit,
// and otherwise once the process has ended.
WIN32_EXPORT BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, wchar_t *name,
                                             DWORD *size);
