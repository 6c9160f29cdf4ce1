#include "resources/addresses.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

#include <QDir>

namespace {

QString iconLocalPath(const QString &groupId, const QString &id, const QString &name,
                      const QString &suffix, bool hover)
{
    // One call after the other, although a later one also fills a "%3" inside an earlier value: the
    // files on disk are named so.
    const QString identity = QStringLiteral("%1;%2;%3").arg(groupId).arg(id).arg(name);
    const QString stem = QString::fromLatin1(identity.toLocal8Bit().toHex());

    QString folder = resourceFolder("icons", {});
    if (hover)
        folder += QStringLiteral("hover") + QDir::separator();
    return QDir::toNativeSeparators(folder + stem + suffix);
}

// All icons share one folder, and are told apart by their group, id and name.
class KxIconHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return pathFor(args, resourceUrl(args), false);
    }

    QString hoverImagePath(const KxResourcesHandlerArgs &args) override
    {
        return pathFor(args, resInfoText(args, "hoverUrl"), true);
    }

    QVariant actionList(const QString &, bool) override { return QStringList{"chinaVision"}; }

private:
    static QString pathFor(const KxResourcesHandlerArgs &args, const QString &url, bool hover)
    {
        const QString suffix = suffixOfUrl(percentDecoded(url));
        if (suffix.isEmpty())
            return {};
        return iconLocalPath(resInfoText(args, "groupId"), resInfoText(args, "id"),
                             resInfoText(args, "name"), suffix, hover);
    }
};

const HandlerRegistration<KxIconHandler> registration("icons");

} // namespace
