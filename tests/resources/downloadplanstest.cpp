/*
 * Checks the download plans that the handlers draw up: which addresses go to which file name and
 * folder, and when a file that is already there is left out. A test makes a Resource from a type
 * and a record, fills in its arguments with complete() where needed, and compares itemsOf(plan())
 * with the expected lines. Plans can depend on the files on disk, so the tests write or remove
 * files between calls. The last test also carries plans out against the suite's market.
 */
#include "market/routes.h"
#include "resource.h"
#include "suite/downloadplan.h"

namespace {

using ResourcePlans = SuiteTest;

// "addresses > file name (download type/id)" for each item.
QStringList itemsOf(const KxResourcesDownloadPlan &plan)
{
    QStringList items;
    for (const KxResourcesDownloadItem &item : plan.items) {
        // One call with all four texts fills the markers at once, so a percent sign in an address
        // is not taken for a marker.
        items.append(QString("%1 > %2 (%3/%4)")
                         .arg(item.urls.join(' '), item.fileName, item.args.type, item.args.id));
    }
    return items;
}

TEST_F(ResourcePlans, TheUsualPlanIsOneItemThatCarriesItsAddressAndPath)
{
    // Before complete() the plan has the address but neither folder nor file name. Afterwards the
    // item stays listed even though its file exists, unlike the files in the test of several files
    // below.
    Resource styleSet("orvostyleset", {{"resourceUrl", "/s.dotx"}});
    EXPECT_FALSE(styleSet.isReady());
    EXPECT_EQ(styleSet.plan().targetDir, "");
    EXPECT_EQ(itemsOf(styleSet.plan()), QStringList{"/s.dotx >  (orvostyleset/7)"});

    styleSet.complete();
    const QString path = shopPath("orvostyleset/7/resource.vantil");
    ASSERT_TRUE(writeFile(path, "there already"));
    const KxResourcesDownloadPlan plan = styleSet.plan();
    EXPECT_EQ(plan.targetDir, shopPath("orvostyleset/7"));
    ASSERT_EQ(itemsOf(plan), QStringList{"/s.dotx > resource.vantil (orvostyleset/7)"});
    EXPECT_EQ(plan.items[0].args.urls, QStringList{"/s.dotx"});
    EXPECT_EQ(plan.items[0].args.savePath, path);
}

TEST_F(ResourcePlans, FontDownloadsListTheirAlternativeAddresses)
{
    const QJsonObject resInfo =
        json("{'resourceUrl':'/f.zip','optionCdnUrlList':['/b','/c'],'commercialType':'font'}");
    // Whatever the handler's type, the items are of type font; only the folder and the file name
    // differ.
    const std::pair<QString, QString> cases[] = {
        {"font", "f.zip"}, {"commercial", "f.zip"}, {"orvochangetemplate", "resource.vantil"}};
    for (const auto &[type, fileName] : cases) {
        ASSERT_TRUE(writeFile(shopPath(type + "/7/" + fileName), "there already"));
        const KxResourcesDownloadPlan plan = Resource(type, resInfo).plan();
        EXPECT_EQ(plan.targetDir, shopPath(type + "/7"));
        EXPECT_EQ(itemsOf(plan), QStringList{"/f.zip /b /c > " + fileName + " (font/7)"});
    }
}

TEST_F(ResourcePlans, AResourceOfSeveralFilesFetchesThoseThatAreMissing)
{
    // Makes some of the font names below count as installed. For a wordart 'Foo.Bold.ttf' does;
    // for a textbox 'Foo' does, but neither 'Foo.ttf' nor a name with a path, so /1.zip and /3.zip
    // stay in the plan.
    ASSERT_TRUE(writeFile(homePath("vantilFonts/Foo.ttf"), "installed"));
    const struct
    {
        const char *type;
        const char *resInfo;
        // In the plan's order, since the loop below pairs them with plan.items by index.
        QStringList items;
    } cases[] = {
        {"wordart", "{'resourceUrl':'/a.zip'}", {"/a.zip > a.zip (wordart/7)"}},
        {"wordart",
         "{'resourceUrl':'/b.zip','onlineFontUrl':'/f.zip','fontInfo':{'name':'Bar','id':3}}",
         {"/b.zip > b.zip (wordart/7)", "/f.zip > f.zip (font/3)"}},
        {"wordart",
         "{'resourceUrl':'/c.zip','onlineFontUrl':'/g.zip','fontInfo':{'name':'Foo.Bold.ttf'}}",
         {"/c.zip > c.zip (wordart/7)"}},
        {"textbox",
         "{'resourceUrl':'/t.xml','fontList':[{'fontInfo':{'name':'Bar'}},"
         "{'onlineFontUrl':'/1.zip','fontInfo':{'name':'Foo.ttf','id':1}},"
         "{'onlineFontUrl':'/2.zip','fontInfo':{'name':'Foo','id':2}},"
         "{'onlineFontUrl':'/3.zip','fontInfo':{'name':'../vantilFonts/Foo','id':3}}]}",
         {"/t.xml > t.xml (textbox/7)", "/1.zip > 1.zip (font/1)", "/3.zip > 3.zip (font/3)"}},
        {"picturemask",
         "{'maskUrl':'/m.png?s=1','picUrl':'/p.png'}",
         {"/m.png?s=1 > m.png (picturemask/7)", "/p.png > p.png (picturemask/7)"}},
        {"picturemask", "{'maskUrl':'/n.png'}", {"/n.png > n.png (picturemask/7)"}},
        {"picturemask", "{'picUrl':'/q.png'}", {"/q.png > q.png (picturemask/7)"}},
        {"smarttemplate",
         "{'template':{'mb_url':'/t'},'slides':[{'mb_url':'/2'},{},{'mb_url':'/1'}]}",
         {"/t > t (smarttemplate/7)", "/2 > 2 (smarttemplate/7)", "/1 > 1 (smarttemplate/7)"}},
    };
    for (const auto &[type, resInfo, items] : cases) {
        SCOPED_TRACE(resInfo);
        Resource resource(type, json(resInfo));
        resource.complete();
        const KxResourcesDownloadPlan plan = resource.plan();
        ASSERT_EQ(itemsOf(plan), items);

        // No slash goes between, so the folder of these plans has to end in one. Fonts are saved
        // there too, next to the resource, and count for its readiness.
        for (const KxResourcesDownloadItem &item : plan.items)
            ASSERT_TRUE(writeFile(plan.targetDir + item.fileName, "downloaded"));
        EXPECT_TRUE(resource.isReady());
        EXPECT_EQ(itemsOf(resource.plan()), QStringList());

        // Each file is taken away alone and put back at the end of the round; otherwise the next
        // plan would list two items.
        for (int index = 0; index < items.size(); ++index) {
            const QString path = plan.targetDir + plan.items[index].fileName;
            ASSERT_TRUE(QFile::remove(path));
            EXPECT_FALSE(resource.isReady());
            EXPECT_EQ(itemsOf(resource.plan()), QStringList{items[index]});
            ASSERT_TRUE(writeFile(path, "downloaded"));
        }
    }
}

TEST_F(ResourcePlans, CarryingOutThePlanMakesAResourceOfEveryTypeReady)
{
    // The query has a dot of its own, so a suffix taken from the whole address would be 'b' and
    // not 'bin'.
    const QString url = publishResource(market(), "any", "file.bin", "content") + "?sign=a.b";
    const QJsonObject resInfo{{"resourceUrl", url},
                              {"maskUrl", url},
                              {"template", QJsonObject{{"mb_url", url}}},
                              {"id", "42"},
                              {"fileName", "My plan"},
                              {"resourcePath", scratchPath("proposed.bin")}};
    for (const QString &type : coreLite()->getResourceHandlerTypes()) {
        SCOPED_TRACE(type);
        Resource resource(type, resInfo);
        resource.complete();
        // A dscharts resource is ready with nothing downloaded, yet its plan still has one item.
        EXPECT_EQ(resource.isReady(), type == "dscharts");

        const KxResourcesDownloadPlan plan = resource.plan();
        ASSERT_EQ(plan.items.size(), 1);
        EXPECT_EQ(plan.flag, type != "pictureframe");
        EXPECT_EQ(plan.items[0].args.timeoutMs, type == "smarttemplate" ? 600000 : -1);
        EXPECT_TRUE(carryOut(plan));
        EXPECT_TRUE(resource.isReady());
    }
}

} // namespace
