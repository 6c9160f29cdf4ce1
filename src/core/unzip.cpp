#include "unzip.h"

#include "core/kzipreader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <windows.h>

namespace {

// The levels of a name, without anything that could lead out of the folder they are appended to.
QStringList safeLevelsOf(QString name)
{
    static const QRegularExpression driveLetter("^[A-Za-z]:");
    QStringList levels = name.remove(driveLetter).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    levels.removeAll(".");
    return levels.mid(levels.lastIndexOf("..") + 1);
}

// In one step, so that nothing can come between the removal of what is at the path and the rename,
// and never by copying into it, as QFile::rename does where the rename fails.
bool moveIntoPlace(QFile &file, const QString &path)
{
    file.close();
    return MoveFileExW(file.fileName().toStdWString().c_str(), path.toStdWString().c_str(),
                       MOVEFILE_REPLACE_EXISTING);
}

// A link that was there before could lead anywhere.
bool isRealFolder(const QString &path)
{
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink();
}

class Extraction
{
public:
    Extraction(KZipReader &archive, QString destDir)
        : m_archive(archive)
        , m_destDir(std::move(destDir))
    {
    }

    bool extractEntry(const QString &name)
    {
        const QStringList levels = safeLevelsOf(name);
        if (KZipReader::namesFolder(name))
            return makeFolders(levels);
        return !levels.isEmpty() && makeFolders(levels.mid(0, levels.size() - 1))
            && writeFile(m_destDir + '/' + levels.join('/'));
    }

private:
    bool makeFolders(const QStringList &levels)
    {
        QString path = m_destDir;
        for (const QString &level : levels) {
            path += '/' + level;
            if (!m_folders.contains(path) && !QDir().mkdir(path) && !isRealFolder(path))
                return false;
            m_folders.insert(path);
        }
        return true;
    }

    // Into a hidden file beside the path that is this entry's alone: it is created new, and its
    // name holds 122 random bits, which no archive and no other unzip can know. Only a whole file
    // comes to the path, so that another unzip into the same folder never meets it partial, nor
    // loses its own file there to this one's failure. A crash leaves that hidden file, and never a
    // file at an entry's path.
    bool writeFile(const QString &path)
    {
        QFile file(QFileInfo(path).path() + "/." + QUuid::createUuid().toString());
        if (!file.open(QIODevice::NewOnly | QIODevice::Unbuffered))
            return false;
        if (m_archive.copyEntryTo(file) && moveIntoPlace(file, path))
            return true;
        file.remove();
        return false;
    }

    KZipReader &m_archive;
    const QString m_destDir;
    // Those that are known to be there.
    QSet<QString> m_folders;
};

} // namespace

bool unzipToFolder(const QString &zipPath, const QString &destDir, QStringList *extracted)
{
    KZipReader archive(zipPath);
    if (!archive.isValid() || !archive.hasEntriesApart() || destDir.isEmpty()
        || !QDir().mkpath(destDir))
        return false;

    Extraction extraction(archive, destDir);
    while (const std::optional<QString> name = archive.nextEntry()) {
        if (!extraction.extractEntry(*name))
            return false;
        if (extracted)
            extracted->append(*name);
    }
    return archive.hasSeenAllEntries();
}
