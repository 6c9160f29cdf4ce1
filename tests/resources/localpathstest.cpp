/*
 * Pins the paths that the types keep their files at, as they follow from the record and the
 * resource's id. The tests list rows of PathCase, and expectPath() turns each into a Resource and
 * compares localPath() without calling complete(). The last test does call it, since a commercial
 * resource's target is settled there and stored in the record.
 */
#include "resource.h"

namespace {

using ResourcePaths = PlainApplicationTest;

struct PathCase
{
    const char *type;
    const char *url;
    // The rest of the record, as JSON. The row's url is put in afterwards and would replace a
    // resourceUrl in it.
    const char *otherInfo;
    // Within the folder that the test names; null for no path at all.
    const char *path;
};

void expectPath(const PathCase &row, const QString &folder, const QString &id = "7")
{
    QJsonObject resInfo = json(row.otherInfo);
    resInfo.insert("resourceUrl", row.url);
    // An empty path differs from null: it expects the folder itself with its slash, as in the
    // picturemask row.
    EXPECT_EQ(Resource(row.type, resInfo, id).localPath(), row.path ? folder + row.path : "")
        << row.type << ' ' << row.url << ' ' << row.otherInfo;
}

TEST_F(ResourcePaths, MostTypesNameTheFileAfterItsAddressInTheResourcesFolder)
{
    // The query goes before the suffix is taken, so data.xlsx?v=1.2 gives xlsx. A sound's name is
    // decoded, a textbox's is not. A template's fileName loses its suffix and characters such as /
    // : * and ?, takes the address's suffix, and lies in a folder named after the address: a/b:c
    // with X9.dotx gives X9/abc.dotx. Where the folder's or the file's name comes down to dots,
    // that part is left out.
    const PathCase cases[] = {
        {"dscharts", "", "{}", "resource.vantil"},
        {"orvochangetemplate", "http://h/a.dotx", "{}", "resource.vantil"},
        {"smarttemplate", "http://h/a.pptx", "{}", "resource.vantil"},
        {"charts", "http://h/c/data.xlsx?v=1.2", "{}", "resource.xlsx"},
        {"charts", "http://h/c/data.xlsx%3Fv=1.2", "{}", "resource.xlsx"},
        {"charts", "data", "{}", "resourcedata"},
        {"charts", "", "{}", nullptr},
        {"smartgraph", "http://h/d/x.svg?t=1", "{}", "resource.svg"},
        {"sound", "http://h/clips/a%20b%2B.mp3?x=1", "{}", "a b+.mp3"},
        {"sound", "?x=1", "{}", nullptr},
        {"video", "http://h/%E6%98%A5.mp4", "{}", "春.mp4"},
        {"font", "http://h/a%2Bb.zip?sign=x", "{}", "a+b.zip"},
        {"commercial", "http://h/f.zip", "{'commercialType':'font'}", "f.zip"},
        {"commercial", "http://h/f.zip", "{'commercialType':'Font'}", nullptr},
        {"wordart", "http://h/w/a%2B1.zip?sign=x", "{}", "a+1.zip"},
        {"textbox", "http://h/a%2Bb.xml?v=3", "{}", "a%2Bb.xml"},
        {"picturemask", "", "{}", ""},

        {"template", "http://h/T1.docx?sign=abc", "{}", "T1.docx"},
        {"template", "http://h/T1.docx", "{'fileName':'Q3 report: final.docx'}",
         "T1/Q3 report final.docx"},
        {"template", "http://h/X9.dotx", R"({'fileName':'a/b:c*?\\\".docx'})", "X9/abc.dotx"},
        {"template", "http://h/a%2Fb.v2.dotx", "{'fileName':'50%1 v1.2.x'}",
         "a%2Fb.v2/50%1 v1.2.dotx"},
        {"template", "http://h/Z", "{'fileName':'Plan'}", "Z/Plan."},
        {"template", "http://h/Z", "{'fileName':'..x'}", "Z"},
        {"template", "http://h/...docx", "{'fileName':'Plan'}", "Plan.docx"},
        {"template", "", "{'fileName':'Plan'}", nullptr},
        {"datareport", "http://h/R.xlsx", "{'fileName':'Sales'}", "R/Sales.xlsx"},
    };
    for (const PathCase &row : cases)
        expectPath(row, shopPath(QString(row.type) + "/7/"));

    // With an empty id the folder level for it is missing too.
    expectPath({"sound", "http://h/a.mp3", "{}", "a.mp3"}, shopPath("sound/"), "");
}

TEST_F(ResourcePaths, IconsAreNamedAfterTheirGroupIdAndName)
{
    // The name is the hex of groupId;id;name: 'g1;42;star' gives 67 31 3b 34 32 3b 73 74 61 72.
    // The fields are filled in one after another, so a groupId of %3 is itself replaced by the
    // name.
    const PathCase cases[] = {
        {"icons", "http://h/i/x.svg?v=2", "{'groupId':'g1','id':42,'name':'star'}",
         "67313b34323b73746172.svg"},
        // "b;a;b"
        {"icons", "http://h/x.svg", "{'groupId':'%3','id':'a','name':'b'}", "623b613b62.svg"},
        {"icons", "", "{'id':42}", nullptr},
    };
    for (const PathCase &row : cases)
        expectPath(row, shopPath("icons/"));
}

TEST_F(ResourcePaths, PicturesAreNamedAfterTheirIdWithItsCheckDigits)
{
    const char *const url = "http://h/p/12345.png?s=a.b";
    // The two numbers before the id are its length and the sum of its characters, each less '0',
    // both modulo 10. For 12345678901 these are 11 and 46, so 1 and 6. The sum keeps its sign: '-'
    // is 45 - 48 = -3, and é, -23 as a signed char, gives -71 and so -1. Both are taken before
    // slashes are dropped: 1/2 has length 3 and sum 1 - 1 + 2 = 2.
    const PathCase cases[] = {
        {"pictures", url, "{'id':'12345'}", "&pky5512345&.png"},
        {"pictures", url, "{'id':'12345','waterMark':true}", "&pky5512345&water&.png"},
        {"pictures", url, "{'id':'12345','waterMark':true,'file_type':'png'}",
         "&pky5512345&water&png&.png"},
        {"pictures", url, "{'id':'12345678901'}", "&pky1612345678901&.png"},
        {"pictures", url, "{'id':'a'}", "&pky19a&.png"},
        {"pictures", url, "{'id':'-'}", "&pky1-3-&.png"},
        {"pictures", url, "{'id':'é'}", "&pky1-1é&.png"},
        {"pictures", url, "{'id':'春'}", "&pky1-8春&.png"},
        {"pictures", url, "{'id':'0','origin':'ext','third_id':99}", "&pky850_ext_99&.png"},
        {"pictures", url, "{'id':'0','origin':'ext'}", "&pky100&.png"},
        {"pictures", url, "{'id':'1/2','file_type':'../a'}", "&pky3212&..a&.png"},
        {"pictures", "http://h.example/p/photo", "{'id':'1'}", "&pky111&.photo"},
        {"pictures", url, "{}", nullptr},
    };
    for (const PathCase &row : cases)
        expectPath(row, templatesPath("picture_hover/"));
}

TEST_F(ResourcePaths, FramesAreNamedAfterTheirId)
{
    const QString folder = templatesPath("onlinepicframe/download/");
    // Without an address the suffix is zip, and slashes in the id are dropped.
    expectPath({"pictureframe", "http://h/f/frame.png?sig=a.b", "{}", "77.png"}, folder, "77");
    expectPath({"pictureframe", "", "{}", "77.zip"}, folder, "77");
    expectPath({"pictureframe", "", "{}", "a..b.zip"}, folder, "a/../b");
    expectPath({"pictureframe", "http://h/f.", "{}", nullptr}, folder, "..");
    // These would name the folder itself.
    for (const char *id : {"", ".", ".."}) {
        for (const char *url : {"http://h/f./?sig=1", "/", "//", "/?sig=1"})
            expectPath({"pictureframe", url, "{}", nullptr}, folder, id);
    }
}

TEST_F(ResourcePaths, ACommercialResourceNeverTakesThePlaceOfAFile)
{
    const auto targetFor = [](const QString &proposed) {
        Resource resource("commercial", {{"resourcePath", scratchPath(proposed)}});
        resource.complete();
        // complete() writes its choice over the proposed path, so the record is read after it.
        return resource.resInfo()["resourcePath"].toString();
    };
    ASSERT_TRUE(writeFile(scratchPath("a%2Fb/list.old.xlsx"), "the user's"));
    EXPECT_EQ(targetFor("a%2Fb/free.xlsx"), scratchPath("a%2Fb/free.xlsx"));
    // A folder at the proposed path does not make the handler choose another.
    EXPECT_EQ(targetFor("a%2Fb"), scratchPath("a%2Fb"));

    // The name is cut at its first dot and keeps its last suffix, so list.old.xlsx becomes
    // list(1).xlsx. Each round then takes that variant, which drives the next one a number
    // further, past two digits.
    for (int number = 1; number <= 102; ++number) {
        const QString variant = scratchPath("a%2Fb/list(" + QString::number(number) + ").xlsx");
        ASSERT_EQ(targetFor("a%2Fb/list.old.xlsx"), variant);
        ASSERT_TRUE(writeFile(variant, "the user's"));
    }
}

} // namespace
