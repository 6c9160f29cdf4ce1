#pragma once

#include <win32/types.h>

// The version resource is the ELF section that add_version_resource() puts into a file.

WIN32_EXPORT DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD *unused);
WIN32_EXPORT BOOL GetFileVersionInfoW(LPCWSTR path, DWORD unused, DWORD size, void *block);

// The length is in bytes for the translation table and in characters for a text.
WIN32_EXPORT BOOL VerQueryValueW(const void *block, LPCWSTR path, void **value, UINT *length);
