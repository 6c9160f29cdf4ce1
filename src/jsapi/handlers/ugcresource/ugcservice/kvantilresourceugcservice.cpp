/*
 * Decides which steps an upload, a delete or a download consists of, and in what order, and hands
 * them to a KUgcServiceTask that runs them on one copy of the record. Nothing runs here: the
 * caller sets the task's callbacks and then starts it. The steps that reach the cloud drive share
 * the service's one proxy. The type of the resource picks the thumbnail step and decides whether a
 * record follows the upload. One table of template formats feeds both the list of suffixes and the
 * lookup of the application.
 */
#include "kvantilresourceugcservice.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "kugcasyncactions/kugccloudresourcedeleteaction.h"
#include "kugcasyncactions/kugccloudresourcedownloadaction.h"
#include "kugcasyncactions/kugccloudresourceuploadaction.h"
#include "kugcasyncactions/kugcgeneralprepareaction.h"
#include "kugcasyncactions/kugciconprepareaction.h"
#include "kugcasyncactions/kugcresourcefilecheckaction.h"
#include "kugcasyncactions/kugcresourcefileinfoaction.h"
#include "kugcasyncactions/kugcthumbuploadbx9action.h"
#include "kugcasyncactions/kugcvantiladdrecordaction.h"
#include "kugcasyncactions/kugcvantilremoverecordaction.h"
#include "kugcasyncactions/kugcvideoprepareaction.h"
#include "kugcservicetask.h"

#include <QFileInfo>

namespace {

struct TemplateFormat
{
    const char *suffix;
    KUgcEnum::KUgcAppType appType;
};

// Suffixes must be in lower case here, because appTypeFromSuffix() lowers the file's suffix before
// it compares: "Plan.DOCX" becomes "docx" and gives ORVO, while a row written "DOCX" would match
// nothing.
constexpr TemplateFormat kTemplateFormats[] = {
    {"docx", KUgcEnum::ORVO}, {"doc", KUgcEnum::ORVO}, {"txt", KUgcEnum::ORVO},
    {"pptx", KUgcEnum::ORVI}, {"ppt", KUgcEnum::ORVI}, {"xlsx", KUgcEnum::ORVE},
    {"xls", KUgcEnum::ORVE},  {"pdf", KUgcEnum::PDF},
};

QStringList templateSuffixes()
{
    QStringList suffixes;
    for (const TemplateFormat &format : kTemplateFormats)
        suffixes.append(format.suffix);
    return suffixes;
}

} // namespace

KVantilResourceUgcService::KVantilResourceUgcService(QObject *parent)
    : QObject(parent)
    , m_cloudFileProxy(new KxCloudFileProxyExLib(this))
{
}

KxCloudFileProxyExLib *KVantilResourceUgcService::cloudFileProxy() const
{
    return m_cloudFileProxy;
}

KUgcServiceTask *KVantilResourceUgcService::createUploadTask(const KUgcResourceInfo &info)
{
    // The steps work on this copy, so what they fill in never shows in the caller's info.
    const auto record = std::make_shared<KUgcResourceInfo>(info);
    const bool isTemplate = info.resType == KUgcEnum::TEMPLATE;
    // Looked up when the task is built, before the file check has run, so a template that is
    // missing by now gets invalidApp. Other types keep the appType that the caller gave.
    if (isTemplate)
        record->appType = appTypeFromSuffix(info.localFilePath);

    // The thumbnail step is chosen now, from the type as it stands, and not when its turn comes. A
    // template ends after these four steps, while a picture goes on to six.
    KUgcServiceTask::Actions actions{new KUgcResourceFileCheckAction(m_cloudFileProxy),
                                     new KUgcResourceFileInfoAction, createPrepareAction(*record),
                                     new KUgcCloudResourceUploadAction(m_cloudFileProxy)};
    // A template lives in the cloud drive alone; the marketplace keeps no record of it.
    if (!isTemplate)
        actions << new KUgcThumbUploadBX9Action << new KUgcVantilAddRecordAction;
    return new KUgcServiceTask(this, record, actions);
}

// The record goes first. If its removal fails, the task ends there and the cloud file is not
// touched; the other order could leave a record whose file has gone.
KUgcServiceTask *KVantilResourceUgcService::createDeleteTask(const KUgcResourceInfo &info)
{
    return new KUgcServiceTask(
        this, std::make_shared<KUgcResourceInfo>(info),
        {new KUgcVantilRemoveRecordAction, new KUgcCloudResourceDeleteAction(m_cloudFileProxy)});
}

KUgcServiceTask *KVantilResourceUgcService::createDownloadTask(const KUgcResourceInfo &info)
{
    return new KUgcServiceTask(this, std::make_shared<KUgcResourceInfo>(info),
                               {new KUgcCloudResourceDownloadAction(m_cloudFileProxy)});
}

KUgcAsyncAction *KVantilResourceUgcService::createPrepareAction(const KUgcResourceInfo &info)
{
    switch (info.resType) {
    case KUgcEnum::TABLE:
    case KUgcEnum::TEXTBOX:
    case KUgcEnum::CHARTS:
    case KUgcEnum::SINGLESHAPE:
    case KUgcEnum::GROUPSHAPE:
        return new KUgcGeneralPrepareAction;
    case KUgcEnum::PICTURES:
    case KUgcEnum::PICTURE:
        return new KUgcPicturePrepareAction;
    case KUgcEnum::ICONS:
    case KUgcEnum::ICON:
        return new KUgcIconPrepareAction;
    case KUgcEnum::VIDEO:
        return new KUgcVideoPrepareAction;
    // Templates, audio, fonts and slides come here. They get a plain base step instead of null, so
    // createUploadTask() can put the result in its list without a test.
    default:
        return new KUgcAsyncAction;
    }
}

QStringList KVantilResourceUgcService::supportedSuffixes(int resType)
{
    static const QStringList pictures{"jpg", "png", "gif"};
    static const QStringList icons{"svg", "png"};
    // One list serves both types, so "mp4" is also offered for AUDIO and "mp3" for VIDEO.
    static const QStringList media{"mp3", "mp4", "avi", "wav"};
    static const QHash<int, QStringList> suffixes{
        {KUgcEnum::TEMPLATE, templateSuffixes()},
        {KUgcEnum::PICTURES, pictures},
        {KUgcEnum::PICTURE, pictures},
        {KUgcEnum::ICONS, icons},
        {KUgcEnum::ICON, icons},
        {KUgcEnum::AUDIO, media},
        {KUgcEnum::VIDEO, media},
        {KUgcEnum::FONT, {"ttf", "otf"}},
    };
    // A type without a row, such as TABLE, gives an empty list.
    return suffixes.value(resType);
}

QString KVantilResourceUgcService::resourceTypeName(int resType)
{
    // Filled once, on the first call, so the translator has to be installed before then; one
    // installed later changes none of these names.
    static const QHash<int, QString> names{
        {KUgcEnum::TEMPLATE, tr("Template")},
        {KUgcEnum::PICTURES, tr("Picture")},
        {KUgcEnum::PICTURE, tr("Picture")},
        {KUgcEnum::ICONS, tr("Icon")},
        {KUgcEnum::ICON, tr("Icon")},
        {KUgcEnum::AUDIO, tr("Audio")},
        {KUgcEnum::VIDEO, tr("Video")},
        {KUgcEnum::TABLE, tr("Table")},
        {KUgcEnum::CHARTS, tr("Chart")},
        {KUgcEnum::GROUPSHAPE, tr("Groupshape")},
        {KUgcEnum::SINGLESHAPE, tr("Singleshape")},
        {KUgcEnum::TEXTBOX, tr("Textbox")},
        {KUgcEnum::FONT, tr("Font")},
        {KUgcEnum::SLIDE, tr("Slide")},
    };
    // The fallback is not translated.
    return names.value(resType, "Default");
}

int appTypeFromSuffix(const QString &filePath)
{
    const QFileInfo file(filePath);
    const QString suffix = file.suffix().toLower();
    for (const TemplateFormat &format : kTemplateFormats) {
        // The suffix is compared first, so the disk is asked only about files with a known one.
        // Only the part after the last dot counts: "a.b.pdf" is looked up as "pdf".
        if (suffix == format.suffix && file.exists())
            return format.appType;
    }
    return KUgcEnum::invalidApp;
}
