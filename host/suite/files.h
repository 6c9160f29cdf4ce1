#pragma once

#include <QString>
#include <QTemporaryDir>

#include <new>

// Empty when the file cannot be read.
QByteArray readFile(const QString &path);

// Creates the folders on the way.
bool writeFile(const QString &path, const QByteArray &content);

// While it lives, whatever this process and its children write, to the office home, the desktop or
// the temporary folder, goes into a folder of its own. It has to outlive the application object.
class TemporaryHome
{
public:
    // Ends the process when the folder cannot be made.
    TemporaryHome();
    // Redirects nothing when the folder cannot be made, and leaves that to the caller to tell.
    explicit TemporaryHome(std::nothrow_t);

    bool isValid() const { return m_folder.isValid(); }
    QString errorString() const { return m_folder.errorString(); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
