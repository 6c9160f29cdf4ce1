/*
 * Gives every type of handler texts that try to climb out of its folder, as id, name or address,
 * and checks that the paths it comes up with stay inside. resInfoWith() spreads the texts over a
 * record, storedPaths() collects what complete() stored, and expectAllPathsWithin() adds the
 * plan's paths, the local path and the hover image's. The second test uses addresses that end in
 * no file name: the resource must stay unready and its plan must still hold an item.
 */
#include "resource.h"

#include <QDir>

namespace {

using HostileResource = PlainApplicationTest;

// %252e%252e is encoded twice: decoded once it is %2e%2e, and only then two dots. %1, %2 and %3
// are markers that QString::arg() would fill in. The null is added as a QChar because a literal
// would end at it.
const QStringList kHostileTexts{".",
                                "..",
                                "..?",
                                ".:.",
                                "...",
                                "..x",
                                "../..",
                                "/../../../x",
                                "/../../../x.docx",
                                "..\\..\\x",
                                "/etc/passwd",
                                "%2e%2e",
                                "%252e%252e",
                                "..%2F..%2Fx",
                                "x%2F..",
                                "...docx",
                                "..docx",
                                "x#/..",
                                "x?/../../../y",
                                "x./../../..",
                                QString("..") + QChar::Null + "x",
                                "%1%2/../%3",
                                "[",
                                ""};

// Every address and every name that any type reads.
QJsonObject resInfoWith(const QString &url, const QString &name)
{
    QJsonObject resInfo;
    for (const char *key :
         {"resourceUrl", "hoverUrl", "onlineFontUrl", "maskUrl", "picUrl", "mb_url"})
        resInfo.insert(key, url);
    for (const char *key : {"id", "groupId", "name", "origin", "third_id", "file_type", "fileName"})
        resInfo.insert(key, name);

    // Copied before anything is nested, so that the template, slides and fonts hold the plain keys
    // only.
    const QJsonObject nested = resInfo;
    resInfo.insert("template", nested);
    resInfo.insert("slides", QJsonArray{nested});
    resInfo.insert("fontList", QJsonArray{nested});
    resInfo.insert("commercialType", "font");
    return resInfo;
}

QStringList storedPaths(const QVariantMap &map)
{
    QStringList paths;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (entry.key().endsWith("Path") || entry.key() == "file_name")
            paths.append(entry->toString());
        // toMap() and toList() are empty for a value of another kind, so the recursion ends at
        // plain values.
        paths += storedPaths(entry->toMap());
        for (const QVariant &element : entry->toList())
            paths += storedPaths(element.toMap());
    }
    return paths;
}

void expectAllPathsWithin(const QString &folder, Resource resource)
{
    resource.complete();
    QStringList paths = storedPaths(resource.args.params);
    // Without this, a handler that stored no path would pass with little checked.
    ASSERT_FALSE(paths.isEmpty());

    const KxResourcesDownloadPlan plan = resource.plan();
    paths << plan.targetDir << resource.localPath()
          << resource.handler->hoverImagePath(resource.args);
    for (const KxResourcesDownloadItem &item : plan.items) {
        paths << item.args.savePath;
        if (!item.fileName.isEmpty())
            paths << plan.targetDir + '/' + item.fileName;
    }

    // An empty path means that there is no file, which is allowed here.
    paths.removeAll({});
    // A smart template has a path among the other types too, which nothing is saved at.
    if (resource.args.firstId == "smarttemplate")
        paths.removeOne(resource.localPath());
    // cleanPath() resolves the dots first. The slash added to both sides keeps font/70 from
    // passing as within font/7, and lets the folder itself pass.
    for (const QString &path : paths)
        EXPECT_TRUE((QDir::cleanPath(path) + '/').startsWith(folder + '/')) << path;
}

TEST_F(HostileResource, NoIdNameOrAddressLeadsOutOfTheHandlersFolder)
{
    // These types keep the files of all ids in one folder; the others have a folder for each id.
    const QMap<QString, QString> sharedFolders{
        {"icons", shopPath("icons")},
        {"pictures", templatesPath("picture_hover")},
        {"pictureframe", templatesPath("onlinepicframe/download")},
        {"smarttemplate", templatesPath("orvoassist/onlinetemplates/online")}};
    const QString url = "http://h/plain";

    for (const QString &type : coreLite()->getResourceHandlerTypes()) {
        const QString ofType = sharedFolders.value(type, shopPath(type));
        const QString ofResource = sharedFolders.value(type, shopPath(type + "/7"));
        for (const QString &text : kHostileTexts) {
            SCOPED_TRACE(type + " with " + text);
            // A picture of id 0 takes its name from origin and third_id, so here the text gets in
            // through those.
            QJsonObject foreignPicture = resInfoWith(url, text);
            foreignPicture.insert("id", "0");

            expectAllPathsWithin(ofResource, {type, resInfoWith(url, text)});
            expectAllPathsWithin(ofResource, {type, foreignPicture});
            expectAllPathsWithin(ofResource, {type, resInfoWith(text, "name")});
            expectAllPathsWithin(ofResource, {type, resInfoWith("http://h/" + text, "name")});
            // The text is the id as well, which changes the folder below the type's, so only the
            // type's is checked.
            expectAllPathsWithin(ofType, {type, resInfoWith("http://h/" + text, text), text});
        }
    }
}

TEST_F(HostileResource, AnAddressThatNamesAFolderIsNeverReady)
{
    // @ stands for that address. The others are left out, or name a file that is there.
    const std::pair<QString, QByteArray> cases[] = {
        {"font", "{'resourceUrl':'@'}"},
        {"commercial", "{'resourceUrl':'@','commercialType':'font'}"},
        {"sound", "{'resourceUrl':'@'}"},
        {"template", "{'resourceUrl':'@','fileName':'there'}"},
        {"wordart", "{'resourceUrl':'@'}"},
        {"wordart", "{'resourceUrl':'/there','onlineFontUrl':'@'}"},
        {"textbox", "{'resourceUrl':'@'}"},
        {"textbox", "{'resourceUrl':'/there','fontList':[{'onlineFontUrl':'@'}]}"},
        {"picturemask", "{'maskUrl':'@'}"},
        {"picturemask", "{'picUrl':'@'}"},
        {"smarttemplate", "{'template':{'mb_url':'@'}}"},
        {"smarttemplate", "{'slides':[{'mb_url':'@'}]}"},
    };
    for (const auto &[type, resInfo] : cases) {
        // Serves the records that name /there, so that only the address under test can keep the
        // resource from being ready.
        ASSERT_TRUE(writeFile(shopPath(type + "/7/there"), "there"));
        // The last part of each is one or two dots, at the latest when decoded, or is empty once
        // the query is cut off.
        for (const char *url : {"http://h/a/.", "http://h/a/..?s=1", "http://h/%2E%2e",
                                "http://h/a/", "http://h/clips/?sig=1"}) {
            SCOPED_TRACE(type + ' ' + resInfo + ' ' + url);
            Resource resource(type, json(QByteArray(resInfo).replace('@', url)));
            resource.complete();
            EXPECT_FALSE(resource.isReady());

            // An empty plan would tell the host that all is there.
            const KxResourcesDownloadPlan plan = resource.plan();
            ASSERT_EQ(plan.items.size(), 1);
            EXPECT_EQ(plan.items[0].fileName, "");
        }
    }
}

} // namespace
