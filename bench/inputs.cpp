/*
 * Writes the files that the benchmarks work on and hands out their paths. Each public function
 * keeps its result in a static, so the first call does the writing and later ones return at once;
 * a benchmark therefore asks for its input before its timed loop. The content comes from
 * generators with fixed seeds, which keeps it the same from run to run.
 */
#include "inputs.h"

#include "measuring.h"
#include "suite/zipwriter.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>

#include <unistd.h>

namespace {

constexpr int kKiB = 1024;
constexpr int kMiB = 1024 * kKiB;

// Words from a small vocabulary, which deflate about as well as a document does.
QByteArray text(int size, quint32 seed = 1)
{
    constexpr int kVocabulary = 500;
    QRandomGenerator random(seed);
    QByteArray words;
    // The product is unsigned and wraps at 2^32, which spreads small numbers into words of up to
    // seven digits in base 36. The factor is odd, so the 500 numbers give 500 different words.
    while (words.size() < size)
        words += QByteArray::number(random.bounded(kVocabulary) * 2654435761U, 36) + ' ';
    // The last word may run over, and the callers count on the exact size.
    return words.left(size);
}

QString input(const QString &name, const std::function<bool(const QString &path)> &write)
{
    const QString path = QDir::home().filePath(name);
    // A failure throws before the caller's static is set, so a later call would try again.
    verify(write(path), "cannot write " + path);
    // The disk is to be at rest when the clock starts.
    sync();
    return path;
}

QString repeatedFile(const QString &name, const QByteArray &block, int repeats)
{
    return input(name, [&](const QString &path) {
        QFile file(path);
        bool written = file.open(QIODevice::WriteOnly);
        for (int i = 0; i < repeats && written; ++i)
            written = file.write(block) == block.size();
        // QFile buffers what it writes, so an error such as a full disk may show only at the
        // flush.
        return written && file.flush();
    });
}

// Patches of colour, with a grain on them.
QImage paintPhoto()
{
    constexpr int kGrain = 16;
    QRandomGenerator random(1);
    QImage patches(150, 100, QImage::Format_RGB32);
    for (int y = 0; y < patches.height(); ++y) {
        for (int x = 0; x < patches.width(); ++x)
            patches.setPixel(x, y, random.generate());
    }

    // Each patch becomes 40 x 40 pixels, with smooth passages between neighbours.
    QImage image = patches.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // At 32 bits a pixel the rows have no padding, so the whole image can be walked as one array.
    auto *pixels = reinterpret_cast<QRgb *>(image.bits());
    std::for_each(pixels, pixels + image.width() * image.height(), [&](QRgb &pixel) {
        // One grain of 0 to 15 serves all three channels, which changes the brightness more than
        // the hue. The sum is capped, as 250 + 15 would not fit a channel.
        const int grain = random.bounded(kGrain);
        const auto lit = [grain](int channel) { return qMin(channel + grain, 255); };
        pixel = qRgb(lit(qRed(pixel)), lit(qGreen(pixel)), lit(qBlue(pixel)));
    });
    return image;
}

QList<ZipEntry> smallEntries(int count)
{
    constexpr int kPerFolder = 100;
    QList<ZipEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::asprintf("folder%d/part%d.xml", i / kPerFolder, i);
        // The number is also the seed, so no entry is just a copy of another. Part 250 lands in
        // folder2.
        entries.append({name.toUtf8(), text(2 * kKiB, i)});
    }
    return entries;
}

Archive archiveOf(const QString &name, const QList<ZipEntry> &entries)
{
    Archive archive{input(name, [&](const QString &path) { return writeZip(path, entries); })};
    // The unzip benchmarks compare this sum with what lands on the disk. It is taken in 64 bits,
    // and a block of 1 MiB repeated 500 times counts as 500 MiB.
    for (const ZipEntry &entry : entries)
        archive.size += qint64(entry.content.size()) * entry.repeats;
    return archive;
}

} // namespace

QString largeFile()
{
    static const QString path = repeatedFile("large.mp4", text(kMiB), 1024);
    return path;
}

QString smallFile()
{
    static const QString path = repeatedFile("small.mp4", text(kKiB), 4);
    return path;
}

QString mediumFile()
{
    static const QString path = repeatedFile("medium.mp3", text(kKiB), 100);
    return path;
}

QString photo()
{
    constexpr int kQuality = 92;
    static const QString path = input(
        "photo.jpg", [](const QString &to) { return paintPhoto().save(to, "jpg", kQuality); });
    return path;
}

Archive tinyArchive()
{
    static const Archive archive = archiveOf("tiny.zip", smallEntries(1));
    return archive;
}

Archive archiveOfMany()
{
    static const Archive archive = archiveOf("many.zip", smallEntries(5000));
    return archive;
}

Archive largeArchive()
{
    static const Archive archive =
        archiveOf("large.zip", {{"large.xml", text(kMiB), ZipEntry::Deflated, 500}});
    return archive;
}
