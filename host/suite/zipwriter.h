#pragma once

#include <QByteArray>
#include <QList>

struct ZipEntry
{
    enum Form { Deflated, Stored, SymbolicLink };

    // Stored as it is, however hostile.
    QByteArray name;
    QByteArray content;
    Form form = Deflated;
    // How often the content follows itself: a large entry needs no large buffer.
    int repeats = 1;
};

[[nodiscard]] bool writeZip(const QString &path, const QList<ZipEntry> &entries);

// The bytes of such a file.
QByteArray zipOf(const QList<ZipEntry> &entries);
