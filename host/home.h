#pragma once

#include <QString>

// The office home, which everything that the suite writes goes into.

// Makes a relative $VANTIL_HOME absolute, from the folder that the host was started in, so that
// the home stays where it was named whatever the host or a process it starts does later.
void makeHomeAbsolute();

// Whether the office home can be made and takes a file. When it cannot, says so on standard error,
// with its path and the reason.
bool homeIsUsable();

// One line on standard error that says why the home at this path cannot be used.
void complainOfHome(const QString &path, const QString &reason);
