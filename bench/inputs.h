#pragma once

#include <QString>

// The files to work on. Each is written at its first use, with the same content in every run.

QString largeFile(); // 1 GiB
QString mediumFile(); // 100 KiB
QString smallFile(); // 4 KiB

// A JPEG of 6000 x 4000 pixels, with enough detail to be as large as a camera's.
QString photo();

struct Archive
{
    QString path;
    // Of all its entries, extracted.
    qint64 size = 0;
};

// Deflated text.
Archive tinyArchive(); // one entry of 2 KiB
Archive archiveOfMany(); // 5,000 such entries in 50 folders
Archive largeArchive(); // one entry of 500 MiB
