#pragma once

#include <QVariant>

// "md5", "sha1" and "sha256" of a file, in lower-case hexadecimal digits, from one pass over it.
// Empty when the file cannot be read to its end, or the flag rises first. Any thread may call it.
QVariantMap ugcFileHashes(const QString &filePath, const volatile bool &cancelled);

// The file's "md5" alone, in the same form and on the same terms.
QString ugcFileMd5(const QString &filePath, const volatile bool &cancelled);

// A record's md5 without the space around it, when that is a digest: 32 hexadecimal digits in
// either case. Anything else gives empty text, and there is then nothing to check a file against.
QString ugcMd5ToCheck(const QString &md5);
