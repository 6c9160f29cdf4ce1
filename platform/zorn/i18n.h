#pragma once

#include <zorn/dirs.h>

namespace zorn::i18n {

// Where a file of the suite lies in a language, by default the user's. There is only English here.
inline QString getFilePath(const QString &relativePath, const QString & /*language*/)
{
    return dirs::frameworks("i18n/en_US/" + relativePath);
}

} // namespace zorn::i18n
