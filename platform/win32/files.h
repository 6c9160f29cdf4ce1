#pragma once

#include <win32/types.h>

#include <cstdint>

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;
constexpr DWORD PROGRESS_CONTINUE = 0;
constexpr DWORD PROGRESS_CANCEL = 1;
// GetLastError gives errno here: these are EAGAIN, EEXIST, EXDEV, ETIME and ECANCELED. The last,
// ERROR_LOCK_FAILED, is no errno: its text has to be told by the caller.
constexpr DWORD ERROR_SHARING_VIOLATION = 11;
constexpr DWORD ERROR_ALREADY_EXISTS = 17;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 18;
constexpr DWORD ERROR_TIMEOUT = 62;
constexpr DWORD ERROR_REQUEST_ABORTED = 125;
constexpr DWORD ERROR_LOCK_FAILED = 167;

// Where the moves of the module's processes take turns (see MoveFileExW), they take them on the
// file of this name in the office home.
constexpr wchar_t MOVE_TURN_FILE_NAME[] = L"moves.lock";

union LARGE_INTEGER {
    std::int64_t QuadPart;
};

// Called on the thread that moves; PROGRESS_CANCEL ends the move.
using LPPROGRESS_ROUTINE = DWORD (*)(LARGE_INTEGER totalFileSize,
                                     LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER streamSize,
                                     LARGE_INTEGER streamBytesTransferred, DWORD streamNumber,
                                     DWORD callbackReason, HANDLE sourceFile,
                                     HANDLE destinationFile, void *data);

// Gives a file a new name on the same volume, and never copies it: a name on another volume fails
// with ERROR_NOT_SAME_DEVICE. Without MOVEFILE_REPLACE_EXISTING it fails with ERROR_ALREADY_EXISTS
// when anything is at the new name, a dangling link too, also where the file system has no such
// move of its own: there the module's processes take turns. With it, what is there is replaced as
// a whole, and a link there is replaced itself, not written through. With MOVEFILE_WRITE_THROUGH
// the file's data is on the disk before the file has its new name, so that a crash never leaves
// that name on an empty file.
//
// A failure leaves the file at its old name, save one: where the file system has no rename that
// refuses to replace, the file is given its new name first, and if the old one cannot be removed
// after that, the call fails with the file at both names. The new one is kept, as another process
// may have taken the file there already.
WIN32_EXPORT BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);

// As MoveFileExW. While the move waits for its turn, the routine is called every few milliseconds
// with no sizes and no handles, and PROGRESS_CANCEL ends the wait: the call then fails with
// ERROR_REQUEST_ABORTED. A turn not had within 10 s fails with ERROR_TIMEOUT. Where anything but a
// file stands at the turn file's name, a folder, a link or a pipe, no turn is had until it has been
// removed, and the call fails with ERROR_LOCK_FAILED. The routine may be null.
WIN32_EXPORT BOOL MoveFileWithProgressW(LPCWSTR existingName, LPCWSTR newName,
                                        LPPROGRESS_ROUTINE routine, void *data, DWORD flags);

// Removes a file, or a link itself, unless a process holds the file: one that has it under its lock
// where the file system keeps locks, and one of this host that has it open where the file system
// refuses them. It then fails with ERROR_SHARING_VIOLATION. There, a process of this user whose
// open files cannot be read counts as holding it, and so does any where the processes cannot be
// listed; one of another user is seen only where this process may look into it, and one in
// another PID namespace not at all.
WIN32_EXPORT BOOL DeleteFileW(LPCWSTR name);
