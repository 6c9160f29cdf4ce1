/*
 * Reads the record's thumbnails on the default runner, uploads them side by side and adds their
 * links to the record. exec() hands the contents to uploadAll(), which makes one promise step for
 * each file, and each upload() leaves its link in m_uploadedLinks through addLink(). finish()
 * moves the links to the record once the uploads have resolved; a rejection ends the step with
 * BX9_UPLOAD_ERROR instead. Contents, paths and links are matched by index, so localThumbFilePaths
 * has to stay as it is while the step runs.
 */
#include "kugcthumbuploadbx9action.h"

#include "core/base/kcontextbinder.h"
#include "core/base/moduleinfo.h"
#include "core/base/vantilnetwork.h"
#include "legacy/thread/threadrunners.h"

#include <QDateTime>
#include <QFileInfo>

using namespace vantil::base;

namespace {

constexpr char kBucket[] = "orvo-cdn-vantil/orvo_cdn_vantil";
constexpr int kUploadTimeoutMs = 60000;
// 100 is kept for the end of the step.
constexpr float kMaxPartialPercent = 99.0f;

// Stops at the first file that cannot be read to its end.
QByteArrayList readFiles(const QStringList &paths)
{
    QByteArrayList contents;
    for (const QString &path : paths) {
        QFile file(path);
        if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
            break;
        const QByteArray content = file.readAll();
        // readAll() has no way to report an error, so the file's error state and the length tell
        // whether the content is whole.
        if (file.error() != QFile::NoError || content.size() != file.size())
            break;
        contents.append(content);
    }
    // A short list is the only sign of a failure: if the second of three files cannot be read, one
    // content comes back and uploadAll() rejects 1 against 3.
    return contents;
}

} // namespace

void KUgcThumbUploadBX9Action::exec()
{
    if (!m_info)
        return failToStart();

    const QStringList paths = m_info->localThumbFilePaths;
    // Without thumbnails both counts in uploadAll() are 0, so the step goes on with an empty list
    // of uploads.
    if (paths.isEmpty())
        return uploadAll({});

    // Read off the GUI thread, because a GIF is its own thumbnail however large it is.
    const auto contents = std::make_shared<QByteArrayList>();
    postTaskWithReply(
        KThreadRunnerType::Default, [paths, contents](bool) { *contents = readFiles(paths); },
        VANTIL_FROM_HERE, KContextBinder(this, [this, contents](bool) { uploadAll(*contents); }));
}

void KUgcThumbUploadBX9Action::uploadAll(const QByteArrayList &contents)
{
    const auto onUploaded = KContextBinder(this, [this] { finish(); });
    const auto onRejected = KContextBinder(this, [this] { fail(KUgcEnum::BX9_UPLOAD_ERROR); });
    if (contents.size() != m_info->localThumbFilePaths.size())
        return onRejected();

    QList<PromiseStep> uploads;
    for (int index = 0; index < contents.size(); ++index) {
        // Captures by value, because the contents and the index have to outlast this loop.
        uploads.append(KContextBinder(this, [=](const Hop &resolve, const Hop &reject) {
            upload(index, contents.at(index), resolve, reject);
        }));
    }
    KPromise::all(uploads)
        ->then(KPromise::fromFunction(onUploaded), KPromise::fromFunction(onRejected))
        ->start();
}

void KUgcThumbUploadBX9Action::upload(int index, const QByteArray &content, const Hop &resolve,
                                      const Hop &reject)
{
    IKVantilNetWork *network = getVantilNetWork();
    if (!network)
        return reject();

    // Kept in a variable because the key holds the current time: the link must name the same key
    // that the object was sent under.
    const QString objectKey = ugcCloudObjectKey(m_info->resType);
    const QString suffix = QFileInfo(m_info->localThumbFilePaths.at(index)).completeSuffix();
    const auto onStored = [=](const QString &storedName) {
        // The link goes in before the resolve, since the last resolve leads to finish(), which
        // reads the map.
        addLink(index, QUrl(QStringLiteral("/%1/%2").arg(objectKey, storedName)).toString());
        resolve();
    };
    network->uploadObject(content, kBucket, objectKey, currentModuleName(), currentModuleVersion(),
                          KContextBinder(this, onStored), [reject](const auto &) { reject(); },
                          kUploadTimeoutMs, suffix, {});
}

void KUgcThumbUploadBX9Action::addLink(int index, const QString &link)
{
    m_uploadedLinks.insert(index, link);
    // With three thumbnails the links bring 33, 66 and then 99, the last one capped from 100.
    const float percent =
        float(m_uploadedLinks.size()) * 100.0f / float(m_info->localThumbFilePaths.size());
    reportProgress(int(qMin(percent, kMaxPartialPercent)));
}

void KUgcThumbUploadBX9Action::finish()
{
    // The links come with the success, not with the last progress.
    complete([this] { m_info->previewCdnLinks += m_uploadedLinks.values(); });
}

QString ugcCloudObjectKey(int resType)
{
    return QStringLiteral("storage/vantilresource/ugc/%1/%2")
        .arg(ugcResourceTypeText(resType), QString::number(QDateTime::currentMSecsSinceEpoch()));
}
