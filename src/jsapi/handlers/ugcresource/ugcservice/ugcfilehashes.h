#pragma once

#include <QVariant>

// "md5", "sha1" and "sha256" of a file, in lower-case hexadecimal digits, from one pass over it.
// Empty when the file cannot be read to its end, or the flag rises first. Any thread may call it.
QVariantMap ugcFileHashes(const QString &filePath, const volatile bool &cancelled);

// The file's "md5" alone, in the same form and on the same terms.
QString ugcFileMd5(const QString &filePath, const volatile bool &cancelled);
