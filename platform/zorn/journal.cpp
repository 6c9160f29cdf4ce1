#include "journal.h"

#include "dirs.h"

#include <QDir>
#include <QFile>

void zorn::appendToJournal(const QString &fileName, const QByteArray &line)
{
    const QDir home(dirs::officeHome());
    if (!home.exists())
        home.mkpath(".");

    QFile file(home.filePath(fileName));
    if (file.open(QIODevice::Append | QIODevice::Unbuffered))
        file.write(line + '\n');
}
