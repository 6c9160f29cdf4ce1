#pragma once

#include <win32/types.h>

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;

// Gives a file a new name on the same volume, and never copies it. Without
// MOVEFILE_REPLACE_EXISTING it fails when anything is at the new name, a dangling link too; with
// it, what is there is replaced as a whole, and a link there is replaced itself, not written
// through.
WIN32_EXPORT BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);
