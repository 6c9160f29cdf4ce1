#pragma once

#include <QImage>

// A larger file is not decoded, and goes without a thumbnail.
constexpr qint64 ugcMaxCompressFileSize()
{
    return 100 * 1024 * 1024;
}

// The image, decoded at the size that fits a square and never enlarged. Null when it is no image.
QImage ugcScaledImage(const QString &filePath, int maxSide);

// Creates a folder with a new name in the temporary folder.
QString ugcTempThumbDir();

// A PNG file in a temporary folder of its own, which goes when it is removed or this object goes.
class KUgcThumbnail
{
    Q_DISABLE_COPY_MOVE(KUgcThumbnail)

public:
    KUgcThumbnail() = default;
    ~KUgcThumbnail();

    // Once, on any thread.
    void create(const QString &imagePath, int maxSide);

    // Stays empty when the image cannot be read or the thumbnail cannot be saved.
    QString filePath() const { return m_filePath; }

    // Removes the file and its folder now, on any thread but never beside create.
    void remove();

private:
    QString m_folder;
    QString m_filePath;
};
