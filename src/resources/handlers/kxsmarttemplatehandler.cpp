#include "core/base/clientinfo.h"
#include "core/base/localfolders.h"
#include "resources/downloadplans.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kDownloadTimeoutMs = 600000;

QString onlineTemplateFolder()
{
    return resourceLocalDir({"orvoassist", "onlinetemplates", "online"});
}

QString onlineTemplatePath(const QString &url)
{
    return localPathInFolder(url, onlineTemplateFolder());
}

QString urlOf(const QVariant &file)
{
    return file.toMap().value("mb_url").toString();
}

QString pathOf(const QVariant &file)
{
    return file.toMap().value("file_name").toString();
}

QVariantMap withLocalPath(const QVariant &file)
{
    QVariantMap completed = file.toMap();
    completed.insert("file_name", onlineTemplatePath(urlOf(file)));
    return completed;
}

// The template, then its slides.
QVariantList filesOf(const KxResourcesHandlerArgs &args)
{
    const QVariant templateFile = resInfoValue(args, "template");
    QVariantList files = templateFile.toMap().value("slides").toList();
    files.prepend(templateFile);
    return files;
}

// A template file and its slide files, in a folder that all smart templates share.
class KxSmartTemplateHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    bool isResourceReady(const KxResourcesHandlerArgs &args) override
    {
        const QVariantList files = filesOf(args);
        return std::all_of(files.begin(), files.end(),
                           [](const QVariant &file) { return QFileInfo::exists(pathOf(file)); });
    }

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        // The page lists the slides beside the template; the host looks for them inside it.
        QVariantList slides = resInfoValue(args, "slides").toList();
        for (QVariant &slide : slides)
            slide = withLocalPath(slide);

        QVariantMap templateFile = withLocalPath(resInfoValue(args, "template"));
        templateFile.insert("slides", slides);
        setResInfoValue(args, "template", templateFile);
    }

    QString checkArgs(const KxResourcesHandlerArgs &) override { return {}; }

    QVariant actionList(const QString &action, bool flag) override
    {
        if (flag || isHostOrvi())
            return QStringList{action};
        return {};
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        KxResourcesDownloadPlan plan = planForFolder(onlineTemplateFolder());
        const QVariantList files = filesOf(args);
        for (const QVariant &file : files)
            fetchIfMissing(plan, args, urlOf(file), pathOf(file));
        for (KxResourcesDownloadItem &item : plan.items)
            item.args.timeoutMs = kDownloadTimeoutMs;
        return plan;
    }
};

const HandlerRegistration<KxSmartTemplateHandler> registration("smarttemplate");

} // namespace
