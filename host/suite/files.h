#pragma once

#include <QString>
#include <QTemporaryDir>

// Empty when the file cannot be read.
QByteArray readFile(const QString &path);

// Creates the folders on the way.
bool writeFile(const QString &path, const QByteArray &content);

// While it lives, whatever this process and its children write, to the office home, the desktop or
// the temporary folder, goes into a folder of its own. It has to outlive the application object.
class TemporaryHome
{
public:
    TemporaryHome();

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
