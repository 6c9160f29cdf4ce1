#pragma once

// A file system of another kind, as a library that stands before the C library: linked into the
// tests, or in LD_PRELOAD for a program that they start, which reads the same settings from its
// environment when it loads. Only what a setting names is changed; the rest passes through.
//
//   VANTIL_FSFAULTS_NORENAME2  renameat2 refuses RENAME_NOREPLACE (EINVAL)
//   VANTIL_FSFAULTS_NOLINKS    link is refused (EPERM); with the one above, as on many network
//                              shares
//   VANTIL_FSFAULTS_KEEPNAMES  unlink of a path that holds this text is refused (EPERM)
//   VANTIL_FSFAULTS_HOLDMOVE   a rename, renameat2 or link whose first path holds this text waits
//   VANTIL_FSFAULTS_HOLDREAD   a read of a file whose path holds this text gives zeros a block at
//                              a time and never comes to the end, as a file larger than any wait
//   VANTIL_FSFAULTS_NOLOCKS    flock is refused (ENOLCK)
//   VANTIL_FSFAULTS_SYNCFIRST  a rename, renameat2 or link to a path that holds this text is
//                              refused (EIO) unless this process has synced the file's data
//                              (fdatasync or fsync), as a crash could leave it empty at that name
//   VANTIL_FSFAULTS_NOSPACE    a write to a file whose path holds this text fails (ENOSPC)
//   VANTIL_FSFAULTS_NOLISTING  fdopendir of a folder whose path holds this text fails (ENOMEM),
//                              as when memory is short
//   VANTIL_FSFAULTS_HOLDREMOVE an unlink or rmdir of a path that holds this text waits, unless it
//                              is on the process's main thread: that one writes "main" beside
//                              "held" and goes on, so that a test waiting there sees it
//   VANTIL_FSFAULTS_SIGNALS    the folder of the holds: each writes "held" there when it begins,
//                              and ends once "go" is there
//   VANTIL_FSFAULTS_UNSEEN     the process makes itself undumpable as it loads, so that in /proc
//                              a process of its user that may not trace it reads neither its open
//                              files nor its program
#define FSFAULTS_EXPORT __attribute__((visibility("default")))

namespace fsfaults {

// Changes a setting in this process; an empty value clears it. Any thread.
FSFAULTS_EXPORT void set(const char *name, const char *value);
// Clears them all.
FSFAULTS_EXPORT void reset();

} // namespace fsfaults
