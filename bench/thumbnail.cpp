/*
 * Times the module's thumbnail of the photo against the plain way with QImage, which decodes the
 * whole picture before scaling it. Both work from the same JPEG to the same longest side.
 */
#include "benchmarks.h"
#include "inputs.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcthumbnail.h"
#include "measuring.h"

#include <QDir>

namespace {

// As the module has them for a picture.
constexpr int kSide = 800;
constexpr int kPngQuality = 75;

void moduleThumbnail(benchmark::State &state)
{
    const QString path = photo();
    KUgcThumbnail thumbnail;
    while (state.KeepRunning())
        thumbnail.create(path, kSide);
    // The photo is wider than high, so its width is the side that reaches the limit: 6000 x 4000
    // becomes 800 x 533. The check decodes the result outside the timed loop.
    verify(QImage(thumbnail.filePath()).width() == kSide, "the module made no thumbnail");
}

void thumbnailOfWhole(benchmark::State &state)
{
    const QString path = photo();
    const QString target = QDir::temp().filePath("thumbnail.png");
    while (state.KeepRunning()) {
        const QImage thumbnail =
            QImage(path).scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Encoding and writing belong to the measured work, so the save stays inside the loop.
        verify(thumbnail.save(target, "png", kPngQuality), "cannot write " + target);
    }
    QFile::remove(target);
}

} // namespace

void addThumbnailBenchmarks()
{
    addBenchmark("thumbnail/module", moduleThumbnail);
    addBenchmark("thumbnail/whole", thumbnailOfWhole);
}
