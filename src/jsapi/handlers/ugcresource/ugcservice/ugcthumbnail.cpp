#include "ugcthumbnail.h"

#include <QDir>
#include <QImageReader>
#include <QUuid>

#include <utility>

constexpr int kPngQuality = 75;

QImage ugcScaledImage(const QString &filePath, int maxSide)
{
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);

    const QSize size = reader.size();
    if (size.isEmpty())
        return {};
    if (size.width() > maxSide || size.height() > maxSide) {
        // The short side of a very narrow image would round to nothing.
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    return reader.read();
}

QString ugcTempThumbDir()
{
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDir temp = QDir::temp();
    temp.mkdir(name);
    return QDir::toNativeSeparators(temp.filePath(name));
}

KUgcThumbnail::~KUgcThumbnail()
{
    remove();
}

void KUgcThumbnail::remove()
{
    if (!m_folder.isEmpty())
        QDir(std::exchange(m_folder, {})).removeRecursively();
}

void KUgcThumbnail::create(const QString &imagePath, int maxSide)
{
    const QImage image = ugcScaledImage(imagePath, maxSide);
    if (image.isNull())
        return;

    m_folder = ugcTempThumbDir();
    QFile file(m_folder + QDir::separator() + QFileInfo(imagePath).baseName() + "_1.png");
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "png", kPngQuality) && file.flush())
        m_filePath = file.fileName();
}
