#include "ugcfilehashes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <future>

namespace {

constexpr int kBlockSize = 5 * 1024 * 1024;

struct Digests
{
    // SHA-256 takes about as long as the other two together, so they get a thread of their own
    // when the block is worth one.
    void add(const char *block, int length)
    {
        const std::launch policy = length == kBlockSize ? std::launch::async | std::launch::deferred
                                                        : std::launch::deferred;
        const std::future<void> others = std::async(policy, [&] {
            md5.addData(block, length);
            sha1.addData(block, length);
        });
        sha256.addData(block, length);
        others.wait();
    }

    QCryptographicHash md5{QCryptographicHash::Md5};
    QCryptographicHash sha1{QCryptographicHash::Sha1};
    QCryptographicHash sha256{QCryptographicHash::Sha256};
};

// Hands the file to consume a block at a time. False when it cannot be read to its end, or the flag
// rises first.
template<typename Consume>
bool readBlocks(const QString &filePath, const volatile bool &cancelled, Consume consume)
{
    // A pipe or a device may never end.
    QFile file(filePath);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;

    QByteArray block(kBlockSize, Qt::Uninitialized);
    while (const qint64 length = file.read(block.data(), block.size())) {
        if (length < 0 || cancelled)
            return false;
        consume(block.constData(), int(length));
    }
    return true;
}

} // namespace

QVariantMap ugcFileHashes(const QString &filePath, const volatile bool &cancelled)
{
    Digests digests;
    const auto add = [&digests](const char *block, int length) { digests.add(block, length); };
    if (!readBlocks(filePath, cancelled, add))
        return {};
    return {{"md5", digests.md5.result().toHex()},
            {"sha1", digests.sha1.result().toHex()},
            {"sha256", digests.sha256.result().toHex()}};
}

QString ugcFileMd5(const QString &filePath, const volatile bool &cancelled)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    const auto add = [&md5](const char *block, int length) { md5.addData(block, length); };
    if (!readBlocks(filePath, cancelled, add))
        return {};
    return md5.result().toHex();
}

QString ugcMd5ToCheck(const QString &md5)
{
    const QString digest = md5.trimmed();
    const auto isHexDigit = [](QChar c) {
        return c.unicode() < 0x80 && std::isxdigit(c.unicode());
    };
    const bool isDigest =
        digest.size() == QCryptographicHash::hashLength(QCryptographicHash::Md5) * 2
        && std::all_of(digest.begin(), digest.end(), isHexDigit);
    return isDigest ? digest : QString();
}
