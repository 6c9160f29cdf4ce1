#pragma once

#include <zorn/global.h>

#include <QFile>

namespace zorn {

// Opens the file by its name, in a mode that reads, where the name leads to a regular file through
// any links. Whatever else it leads to, such as a pipe or a device, is refused at once: it is never
// waited for. The answer is about what was opened, even where the name is changed meanwhile.
ZORN_EXPORT bool openRegularFile(QFile &file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

} // namespace zorn
