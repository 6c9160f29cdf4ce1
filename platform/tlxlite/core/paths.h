/*
 * Changes a path in place: on Windows slashes become backslashes, elsewhere it stays as it is.
 */
#pragma once

#include <QDir>

namespace tlxlite {

inline void toNativeSeparators(QString &path)
{
    path = QDir::toNativeSeparators(path);
}

} // namespace tlxlite
