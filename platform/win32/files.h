#pragma once

#include <win32/types.h>

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
// GetLastError gives errno here, and this is EXDEV.
constexpr DWORD ERROR_NOT_SAME_DEVICE = 18;

// Gives a file a new name on the same volume, and never copies it: a name on another volume fails
// with ERROR_NOT_SAME_DEVICE. Without MOVEFILE_REPLACE_EXISTING it fails when anything is at the
// new name, a dangling link too, also where the file system has no such move of its own: there the
// module's processes take turns. With it, what is there is replaced as a whole, and a link there is
// replaced itself, not written through.
//
// A failure leaves the file at its old name, save one: where the file system has no rename that
// refuses to replace, the file is given its new name first, and if the old one cannot be removed
// after that, the call fails with the file at both names. The new one is kept, as another process
// may have taken the file there already.
WIN32_EXPORT BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);
