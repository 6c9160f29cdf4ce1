#pragma once

#include <QFileInfo>

#include <optional>

// One user's cloud drive, as a tree of real folders and files. An item's id follows from its path,
// so there is no index to keep, and a later run finds the same ids.
class DriveStore
{
public:
    // The drive is one group.
    static constexpr char kGroupId[] = "7001";
    static constexpr char kRootId[] = "0";
    static constexpr qint64 kCapacity = 10LL * 1024 * 1024 * 1024;

    explicit DriveStore(const QString &folder);

    // Where the file of this name belongs; empty when a level or the name is no plain file name.
    QString pathFor(const QString &cloudDir, const QString &name) const;
    // Where the share link of a file is kept.
    QString linkPath(const QString &fileId) const;

    // A decimal number.
    QString idOf(const QString &path) const;
    std::optional<QFileInfo> findFile(const QString &id) const;
    std::optional<QFileInfo> findFolder(const QString &id) const;

    qint64 usedSpace() const;

private:
    QFileInfoList items() const;
    std::optional<QFileInfo> find(const QString &id, bool isFolder) const;

    QString m_files;
    QString m_links;
};
