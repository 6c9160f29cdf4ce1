#pragma once

#include <cstdint>

#define WIN32_EXPORT __attribute__((visibility("default")))

using BOOL = int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using HRESULT = std::int32_t;
using HANDLE = void *;
using HMODULE = void *;
using LPCWSTR = const wchar_t *;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
