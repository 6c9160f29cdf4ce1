#pragma once

#include <win32/types.h>

constexpr DWORD MAX_PATH = 260;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

// The calling thread's errno, which the calls of this library set when they fail.
WIN32_EXPORT DWORD GetLastError();

// A loaded library by its name without extension; the executable for a null name.
WIN32_EXPORT HMODULE GetModuleHandleW(LPCWSTR name);

// Null when the module is null or has no such function.
WIN32_EXPORT void *GetProcAddress(HMODULE module, const char *name);

// The loaded file that holds the address.
WIN32_EXPORT BOOL GetModuleHandleExW(DWORD flags, LPCWSTR address, HMODULE *module);

// Returns the path's length, or the buffer's size when the path was cut to fit.
WIN32_EXPORT DWORD GetModuleFileNameW(HMODULE module, wchar_t *buffer, DWORD size);
