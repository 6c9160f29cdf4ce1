#include "core/base/localfolders.h"
#include "core/base/moduleinfo.h"
#include "resources/addresses.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"

#include <zorn/product.h>

namespace {

// A picture from an outside origin has the id "0", and is known by its id over there.
QString pictureNameId(const KxResourcesHandlerArgs &args)
{
    const QString id = resInfoText(args, "id");
    const QString origin = resInfoText(args, "origin");
    const QString thirdId = resInfoText(args, "third_id");
    if (id != "0" || origin.isEmpty() || thirdId.isEmpty())
        return id;
    return QStringLiteral("%1_%2_%3").arg(id, origin, thirdId);
}

// The length and the sum of the digits, each modulo 10. Other characters can make the sum negative,
// and the files on disk have that minus sign.
QString checkDigits(const QString &nameId)
{
    int sum = 0;
    for (const QChar character : nameId)
        sum = (sum + static_cast<signed char>(character.toLatin1()) - '0') % 10;
    return QString::number(nameId.size() % 10) + QString::number(sum);
}

QString pictureLocalPath(const QString &url, const QString &nameId, bool watermark,
                         const QString &fileType)
{
    const QString fileName = url.left(url.lastIndexOf('?')).section('/', -1);

    QString name = "&pky" + checkDigits(nameId) + nameId + '&';
    if (watermark)
        name += "water&";
    if (!fileType.isEmpty())
        name += fileType + '&';
    name += '.' + fileName.section('.', -1);
    return resourceLocalDir({"picture_hover"}) + cleanPathPart(name);
}

// The suite also ships this code under the file names of its picture modules.
bool isPictureModule()
{
    return moduleSetting("pictureModules")
        .toStringList()
        .contains(currentModuleName(), Qt::CaseInsensitive);
}

void addReportFields(KxResourcesHandlerArgs &args)
{
    const QVariantMap hostInfo = args.params.value("hostKLMInfo").toMap();
    const QString task = hostInfo.isEmpty() ? "task" : hostInfo.value("first_entry").toString();
    setResInfoValue(args, "csource",
                    QStringLiteral("pc_vantil_%1_infeature").arg(zorn::appName().toLower()));
    setResInfoValue(args, "position",
                    QStringLiteral("%1_pic_like_%2_|a|").arg(task, resInfoText(args, "scene")));
}

// All pictures share one folder, and are told apart by their id.
class KxPictureHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        KxResourcesHandler::completeArgs(args);
        if (isPictureModule())
            addReportFields(args);
    }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        const QString id = resInfoText(args, "id");
        if (id.isEmpty())
            return {};

        args.secondId = id;
        return pictureLocalPath(withoutQuery(percentDecoded(resourceUrl(args))),
                                pictureNameId(args), resInfoValue(args, "waterMark").toBool(),
                                resInfoText(args, "file_type"));
    }

    QVariant actionList(const QString &, bool) override { return {}; }
};

const HandlerRegistration<KxPictureHandler> registration("pictures");

} // namespace
