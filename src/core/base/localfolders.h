#pragma once

#include <QStringList>

// Whether the text is "." or "..", which name a folder wherever they are appended.
bool isDotLevel(const QString &part);

// Whether the text, appended to a folder, names a folder and no file in it: it is empty, slashes
// alone, or "." or ".." with or without separators around it.
bool namesAFolder(const QString &fileName);

// The text without the characters that a file name may not hold.
QString removeFileNameSpecials(const QString &text);

// The text as one level of a path, which cannot lead out of the folder that it is appended to.
// "." and ".." give an empty text.
QString cleanPathPart(const QString &part);

// The folder of these levels, each cleaned, under the suite's templates folder. It is created when
// it is missing, and ends with a separator.
QString resourceLocalDir(const QStringList &parts);
