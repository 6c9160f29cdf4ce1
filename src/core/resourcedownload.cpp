#include "resourcedownload.h"

#include "core/base/clientinfo.h"
#include "core/base/datareport.h"
#include "core/base/moduleinfo.h"
#include "core/kvantilcorelitemgr.h"

#include <tlxlite/network/kvantilresnetworksdk.h>
#include <zorn/dirs.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace kvantilresnetwork;

namespace vantil::download {
namespace {

// What a kind needs beyond the usual.
enum class Extra { None, Unzip, Rid, Url };

struct KindInfo
{
    Kind kind;
    const char *type;
    const char *extension;
    Extra extra;
    // These tell the marketplace where a download came from.
    int mode;
    const char *resourceKey;
    const char *position;
    const char *entrance;
    const char *channel;
    const char *secondChannel = channel;
};

// Stands for the name of the host application.
constexpr const char *kHostName = nullptr;
constexpr char kResourceButton[] = "newest_0_resourcebtn";

constexpr KindInfo kKinds[] = {
    {Chart, "chart", ".crtx", Extra::None, 2, "chart", kResourceButton, kHostName,
     "pc_vantil_chart"},
    {SmartArt, "smartart", ".clp", Extra::None, 2, "store19_smartgraph", kResourceButton,
     "writer_popup_popup-rtask", "pc_vantil_store"},
    {Font, "cloudfont", ".zip", Extra::Unzip, 2, "font", "toplist_font19_cjrec_nullvw_|J|_10",
     kHostName, "orvo_font19_startrec"},
    {Icon, "icon", ".svg", Extra::None, 2, "icon", "business_remind_banner",
     "orvi_business_piclibrary", "pc_vantil_tuku_commercial"},
    {Picture, "picture", ".jpg", Extra::None, 2, "picture", "business_remind_banner",
     "orvi_business_piclibrary", "pc_vantil_tuku_commercial"},
    {Audio, "audio", ".mp3", Extra::None, 2, "audio", "topmenu_audio_null_|d|-novip", "orvi",
     "pc_vantil_orvi_audio"},
    {TextBox, "textbox", ".tl", Extra::None, 2, "textbox", kResourceButton,
     "orvi_menu_insert-popup", "pc_vantil_txtbox"},
    {WordArt, "artword", ".zip", Extra::Unzip, 2, "artword", kResourceButton,
     "orvi_menu_insert-popup", "pc_vantil_wordart"},
    {Template, "mb", "", Extra::None, 2, "store19_template", kResourceButton, kHostName,
     "pc_vantil_store"},
    {SmartTemplate, "smart_template", ".pptx", Extra::None, 2, "store19_smarttemplate",
     kResourceButton, "orvi_rtask_rtask-popup", "pc_vantil_store"},
    {PictureBorder, "picture_border", ".zip", Extra::None, 2, "infeature_border", kResourceButton,
     "orvi_rtask_beautify", "pc_vantil_infeature"},
    {Bullet, "item_symbol", ".png", Extra::None, 2, "bullet", kResourceButton, kHostName,
     "orvo_symbol19_florec", "pc_vantil_infeature"},
    {TextStyleSet, "textstyle_set", ".dotx", Extra::Rid, 4, "stylesheet", kResourceButton, "orvo",
     "pc_vantil_stylesheet"},
    {DocumentTheme, "word_theme_mb", ".dotx", Extra::Rid, 2, "orvochangmb", kResourceButton,
     "orvo_rtask_changemb", "pc_vantil_meihua_orvochangemb"},
    {AiWordArt, "aiwordart", ".png", Extra::Url, 0, kHostName, "subChannel", kHostName, ""},
    {ContentBlock, "word_content_block", ".dotx", Extra::Rid, 4, "meihua_contentblock",
     kResourceButton, "orvo_menu_restab_contentblock", "pc_vantil_meihua_contentblock"},
};

// A template is a document of the host application.
constexpr struct
{
    bool (*isHost)();
    const char *entrance;
    const char *extension;
} kTemplateHosts[] = {
    {isHostOrvo, "writer_rtask_rtask-popup", ".docx"},
    {isHostOrve, "orve_rtask_rtask-popup", ".xlsx"},
    {isHostOrvi, "orvi_rtask_rtask-popup", ".pptx"},
};

std::optional<KindInfo> findKind(int kind)
{
    const auto *found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [kind](const KindInfo &info) { return info.kind == kind; });
    if (found == std::end(kKinds))
        return std::nullopt;

    KindInfo info = *found;
    for (const auto &host : kTemplateHosts) {
        if (kind == Template && host.isHost()) {
            info.entrance = host.entrance;
            info.extension = host.extension;
        }
    }
    return info;
}

void refuse(const QString &reason, const FailureCallback &onFail)
{
    constexpr int kBadRequest = 400;
    constexpr int kSdkBadArgument = 2;

    DownloadFailInfo info;
    info.httpStatusCode = kBadRequest;
    info.sdkErrorCode = kSdkBadArgument;
    info.description = reason;
    info.errorMsg = reason;
    info.content = reason.toUtf8();
    onFail({}, info);
}

bool fitsInFileName(const QString &id)
{
    return !id.contains('/') && !id.contains('\\') && !id.contains(QChar::Null);
}

QString orHostName(const char *text)
{
    return text == kHostName ? QCoreApplication::applicationName() : QString(text);
}

QString downloadFolder()
{
    const QString folder =
        zorn::dirs::downloadTemplates() + QDir::separator() + currentModuleName();
    QDir().mkpath(folder);
    return folder + QDir::separator();
}

DownloadArgs argsFor(const KindInfo &kind, const QString &resourceId, const QVariantMap &params)
{
    DownloadArgs args;
    args.type = kind.type;
    args.entrance = orHostName(kind.entrance);
    args.clientId = buildPcClientId(kPluginName);
    args.resourceKey = orHostName(kind.resourceKey);
    args.position = kind.position;
    args.channel = kind.channel;
    args.secondChannel = kind.secondChannel;
    args.mode = kind.mode;
    args.id = resourceId;
    args.reportId = buildUniqueReportId();
    args.savePath = downloadFolder() + kind.type + resourceId + kind.extension;
    if (kind.extra == Extra::Rid)
        args.rid = params.value("rid").toString();
    if (kind.extra == Extra::Url && params.contains("url"))
        args.urls.append(params.value("url").toString());
    return args;
}

bool unzipBeside(const QString &archivePath)
{
    const QFileInfo archive(archivePath);
    const QString folder =
        QDir::toNativeSeparators(archive.absolutePath() + '/' + archive.baseName());
    IKVantilCoreLite *core = KVantilCoreLiteMgr::instance();
    return QDir().mkpath(folder) && core && core->unzipFile(archivePath, folder, nullptr);
}

SuccessCallback unzipThen(const SuccessCallback &onSuccess, const FailureCallback &onFail)
{
    return [onSuccess, onFail](const QString &taskId, const DownloadSuccessInfo &download) {
        if (unzipBeside(download.localPath))
            return onSuccess(taskId, download);

        DownloadFailInfo failure;
        failure.url = download.url;
        failure.description = QStringLiteral("Failed to unzip file \"%1\"")
                                  .arg(QDir::toNativeSeparators(download.localPath));
        onFail(taskId, failure);
    };
}

} // namespace

void start(const QString &resourceId, int kind, const QVariantMap &params,
           const SuccessCallback &onSuccess, const FailureCallback &onFail)
{
    if (resourceId.isEmpty() || kind == NoKind)
        return;

    const std::optional<KindInfo> info = findKind(kind);
    if (!info)
        return refuse(QStringLiteral("Not support function type %1").arg(kind), onFail);
    if (!fitsInFileName(resourceId))
        return refuse("The resource id holds a path separator or a zero character", onFail);

    KVantilResNetworkSDK::getInstance().startDownload(
        argsFor(*info, resourceId, params),
        info->extra == Extra::Unzip ? unzipThen(onSuccess, onFail) : onSuccess, {}, onFail);
}

} // namespace vantil::download
