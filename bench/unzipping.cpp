/*
 * Times the module's unzipping against the unzip program on the same archives, and records how far
 * the module's work raises this process's memory. Both ways share one signature, so a single body
 * prepares the folder, times the work and checks the outcome.
 */
#include "benchmarks.h"
#include "inputs.h"
#include "measuring.h"
#include "suite/module.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace {

void unzipWithModule(const QString &path, const QString &folder)
{
    QStringList extracted;
    verify(coreLite()->unzipFile(path, folder, &extracted), "cannot unzip " + path);
}

void unzipWithTool(const QString &path, const QString &folder)
{
    runProgram("unzip", {"-q", path, "-d", folder});
}

qint64 sizeOfFilesUnder(const QString &folder)
{
    qint64 size = 0;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        size += QFileInfo(files.next()).size();
    return size;
}

void addUnzip(const QString &name, Archive (*input)(),
              void (*unzip)(const QString &path, const QString &folder))
{
    addBenchmark(name, [=](benchmark::State &state) {
        // The archive is fetched before the memory watch starts, since writing it at first use
        // would raise the peak.
        const Archive archive = input();
        // Removed with all its content when the body ends, so each round extracts into an empty
        // folder.
        const QTemporaryDir folder;
        const MemoryWatch memory;
        while (state.KeepRunning())
            unzip(archive.path, folder.path());
        // The tool works in a process of its own, whose memory does not show in ours. The
        // comparison works because unzip is a plain function pointer.
        if (unzip == unzipWithModule)
            state.counters[kGrowthMiB] = memory.growthMiB();
        // The total of sizes is compared, so the tiny archive has to yield 2,048 bytes.
        verify(sizeOfFilesUnder(folder.path()) == archive.size, name + " left something out");
    });
}

} // namespace

void addUnzipBenchmarks()
{
    addUnzip("unzip/tiny/module", tinyArchive, unzipWithModule);
    addUnzip("unzip/many/module", archiveOfMany, unzipWithModule);
    addUnzip("unzip/many/tool", archiveOfMany, unzipWithTool);
    addUnzip("unzip/large/module", largeArchive, unzipWithModule);
    addUnzip("unzip/large/tool", largeArchive, unzipWithTool);
}
