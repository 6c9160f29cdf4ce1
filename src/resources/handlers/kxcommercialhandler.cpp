#include "resources/kxresourceshandler.h"
#include "resources/kxresourceshandlerhosts.h"
#include "resources/resinfo.h"

#include <QDir>

namespace {

// The path itself, or else the first of "name(1).ext", "name(2).ext"... at which there is no file.
QString firstFreeVariant(const QString &path)
{
    const QFileInfo proposed(path);
    QFileInfo variant = proposed;
    for (int number = 1; variant.isFile(); ++number) {
        variant.setFile(QStringLiteral("%1%2%3(%4).%5")
                            .arg(proposed.path(), QDir::separator(), proposed.baseName(),
                                 QString::number(number), proposed.suffix()));
    }
    return variant.filePath();
}

// A font goes where all fonts go. Anything else goes where the host proposes, which may be among
// the user's own files.
class KxCommercialHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        if (IKVantilResourceHandler *font = fontHandlerFor(args))
            font->completeArgs(args);
        else
            KxResourcesHandler::completeArgs(args);
    }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        if (IKVantilResourceHandler *font = fontHandlerFor(args))
            return font->resourceLocalPath(args);
        return firstFreeVariant(resourcePath(args));
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        if (IKVantilResourceHandler *font = fontHandlerFor(args))
            return font->downloadPlan(args);
        return KxResourcesHandler::downloadPlan(args);
    }

private:
    static bool isFontCommercial(const KxResourcesHandlerArgs &args)
    {
        return resInfoText(args, "commercialType") == "font";
    }

    // Null for anything but a font.
    static IKVantilResourceHandler *fontHandlerFor(const KxResourcesHandlerArgs &args)
    {
        return isFontCommercial(args) ? KxResourcesHandlerHosts::instance()->createHandler("font")
                                      : nullptr;
    }
};

const HandlerRegistration<KxCommercialHandler> registration("commercial");

} // namespace
