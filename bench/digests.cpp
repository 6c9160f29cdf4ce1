/*
 * Measures three ways of getting the md5, sha1 and sha256 of the large file, and an md5 check on
 * its own. Each way returns a map from algorithm name to hex digest, so one benchmark body can
 * time whichever it is given and compare the map with what the system's tools print. A wrong
 * digest throws instead of passing as a result.
 */
#include "benchmarks.h"
#include "inputs.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfilehashes.h"
#include "measuring.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QVariantMap moduleDigests(const QString &path)
{
    const bool cancelled = false;
    return ugcFileHashes(path, cancelled);
}

QVariantMap bareDigests(const QString &path)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    QCryptographicHash sha256(QCryptographicHash::Sha256);

    QFile file(path);
    verify(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered), "cannot read " + path);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    // One pass over the file feeds all three hashes. A read gives 0 at the end and -1 on failure,
    // and both end the loop; digests of a file cut short then fail the comparison in addDigests.
    for (qint64 length = 0; (length = file.read(block.data(), block.size())) > 0;) {
        for (QCryptographicHash *hash : {&md5, &sha1, &sha256})
            hash->addData(block.constData(), int(length));
    }
    return {{"md5", md5.result().toHex()},
            {"sha1", sha1.result().toHex()},
            {"sha256", sha256.result().toHex()}};
}

QVariantMap toolDigests(const QString &path)
{
    QVariantMap digests;
    // Each tool prints the digest, a space and the file name, so the first field is the digest.
    for (const QString name : {"md5", "sha1", "sha256"})
        digests.insert(name, runProgram(name + "sum", {path}).split(' ').first());
    return digests;
}

// The check of an insert's download.
void addCheck()
{
    addBenchmark("digests/check", [](benchmark::State &state) {
        const QString path = largeFile();
        // Worked out before the timed loop, at the first round, and kept for the later ones.
        static const QString expected = runProgram("md5sum", {path}).split(' ').first();
        const bool cancelled = false;
        while (state.KeepRunning())
            verify(ugcFileMd5(path, cancelled) == expected, "the check gave a wrong md5");
    });
}

void addDigests(const QString &name, QVariantMap (*digestsOf)(const QString &path))
{
    addBenchmark(name, [=](benchmark::State &state) {
        const QString path = largeFile();
        // The lambda has one type however often addDigests is called, so its benchmarks share this
        // static. That holds only while they all hash the same file.
        static const QVariantMap expected = toolDigests(path);
        while (state.KeepRunning())
            verify(digestsOf(path) == expected, name + " gave wrong digests");
    });
}

} // namespace

void addDigestBenchmarks()
{
    addDigests("digests/module", moduleDigests);
    addDigests("digests/bare", bareDigests);
    addDigests("digests/tools", toolDigests);
    addCheck();
}
