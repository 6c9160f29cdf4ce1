/*
 * Checks what the resource handlers answer, mostly with tables that run one row over several
 * types. A Resource pairs a type's handler with its arguments, which checkArgs() judges and
 * complete() extends in place. The tests for actions and picture reports also set the application
 * name, and the last one a plugin setting, because the answers depend on them.
 */
#include "resource.h"

namespace {

using ResourceAnswers = PlainApplicationTest;

TEST_F(ResourceAnswers, EachTypeChecksForWhatItNeeds)
{
    const char *const noUrl = "input json invalid. no url.";
    const struct
    {
        QStringList types;
        const char *resInfo;
        // Empty when the arguments pass. A resourceUrl given as a list counts as missing, while
        // dschart_id may be a number. For picturemask one whole pair is enough: maskUrl with
        // maskMd5 passes without any picture, but both addresses without a sum fail.
        const char *error;
    } cases[] = {
        {{"charts", "commercial", "datareport", "font", "icons", "pictures", "smartgraph", "sound",
          "template", "textbox", "video", "wordart"},
         "{}",
         noUrl},
        {{"charts"}, "{'resourceUrl':['http://h/a']}", noUrl},
        {{"charts"}, "{'resourceUrl':'http://h/a'}", ""},
        {{"orvochangetemplate", "orvostyleset", "pictureframe", "smarttemplate"}, "{}", ""},
        {{"dscharts"}, "{'resourceUrl':'http://h/a'}", "input json invalid. no dschart_id."},
        {{"dscharts"}, "{'dschart_id':5}", ""},
        {{"pictureframe"}, "{'sAddType':2}", "input json invalid. no resourceUrl."},
        {{"pictureframe"}, "{'sAddType':2,'resourceUrl':'http://h/a'}", ""},
        {{"picturemask"}, "{}", "input json invalid. no maskUrl or no picUrl."},
        {{"picturemask"},
         "{'maskUrl':'m','picUrl':'p'}",
         "input json invalid. no maskMd5 or no picMd5."},
        {{"picturemask"}, "{'maskUrl':'m','maskMd5':'1'}", ""},
        {{"picturemask"}, "{'picUrl':'p','picMd5':'1'}", ""},
    };
    for (const auto &[types, resInfo, error] : cases) {
        for (const QString &type : types) {
            const Resource resource(type, json(resInfo));
            EXPECT_EQ(resource.handler->checkArgs(resource.args), error) << type << ' ' << resInfo;
        }
    }
}

TEST_F(ResourceAnswers, ActionsDependOnTheTypeAndWithoutTheFlagOnTheApplication)
{
    // The rows name applications in these exact spellings, since contains() below compares letter
    // case.
    const QStringList everywhere{"orvo", "ORVE", "ORVI"};
    const struct
    {
        QStringList types;
        // An invalid variant stands for no actions, which pictures and video give even with the
        // flag.
        QVariant actions;
        // The applications in which the actions are given without the flag too. For smarttemplate,
        // passing false gives "open" in ORVI and an invalid variant in orvo and ORVE.
        QStringList withoutFlagIn;
    } cases[] = {
        {{"charts", "commercial", "dscharts", "orvochangetemplate", "orvostyleset", "pictureframe",
          "picturemask", "textbox", "wordart"},
         "open",
         everywhere},
        {{"pictures", "video"}, QVariant(), everywhere},
        {{"icons"}, QStringList{"chinaVision"}, everywhere},
        {{"font"}, QStringList{"openWorkBench", "font", "fontByPic", "bNewHoverImage"}, everywhere},
        {{"template"}, QStringList{"open", "openWorkBench", "applyResWithoutDocTab"}, everywhere},
        {{"datareport"}, QStringList{"open", "applyResWithoutDocTab"}, everywhere},
        {{"sound"}, QStringList{"open", "openWorkBench"}, {"ORVI"}},
        {{"smarttemplate"}, QStringList{"open"}, {"ORVI"}},
        {{"smartgraph"}, QStringList{"open"}, {"orvo", "ORVI"}},
    };
    for (const QString &application : everywhere) {
        // The name belongs to the whole process, so it is set before the handlers of this round
        // are created and asked.
        QCoreApplication::setApplicationName(application);
        for (const auto &[types, actions, withoutFlagIn] : cases) {
            for (const QString &type : types) {
                SCOPED_TRACE(type + " in " + application);
                IKVantilResourceHandler *handler = coreLite()->createResourceHandler(type);
                EXPECT_EQ(handler->actionList("open", true), actions);
                // A variant with one text equals one with a list of it.
                EXPECT_EQ(handler->actionList("open", true).type(), actions.type());
                EXPECT_EQ(handler->actionList("open", false),
                          withoutFlagIn.contains(application) ? actions : QVariant());
            }
        }
    }
}

TEST_F(ResourceAnswers, CompletingAddsThePathsAndKeepsTheRest)
{
    // ~ stands for the resource's folder, and ^ for that of the smart templates.
    const struct
    {
        const char *type;
        const char *resInfo;
        // File names come from the path of the address, without its query and with the encoding
        // kept: /a%2Bb.zip?s=1 gives ~/a%2Bb.zip. Paths that come in with the resource are
        // replaced, as /etc/x is in two rows. For smarttemplate the outer slides are copied into
        // the template with their file names, and the template's own list is dropped, so it ends
        // up empty when there are no outer ones.
        QByteArray params;
    } cases[] = {
        {"orvostyleset", "{'resourcePath':'/etc/x','a':1}",
         "{'resInfo':{'resourcePath':'~/resource.vantil','a':1}}"},
        {"template", "{'resourceUrl':'/T.docx'}",
         "{'resInfo':{'resourceUrl':'/T.docx','resourcePath':'~/T.docx'},"
         "'applyResWithoutDocTab':false}"},
        {"datareport", "{}", "{'resInfo':{'resourcePath':''},'applyResWithoutDocTab':false}"},
        {"wordart", "{'resourceUrl':'/a%2Bb.zip?s=1'}",
         "{'resInfo':{'resourceUrl':'/a%2Bb.zip?s=1'},"
         "'resZipPath':'~/a%2Bb.zip','onlineFontZipPath':'~/'}"},
        {"picturemask", "{'maskUrl':'/m.png?s=1'}",
         "{'resInfo':{'maskUrl':'/m.png?s=1'},'picMaskPath':'~/m.png','picPath':'~/'}"},
        {"textbox", "{}", "{'resInfo':{},'resTLPath':'','resFontList':[]}"},
        {"textbox", "{'resourceUrl':'/b.xml','fontList':[{'onlineFontUrl':'/f.zip'},{'a':1}]}",
         "{'resInfo':{'resourceUrl':'/b.xml','fontList':[{'onlineFontUrl':'/f.zip'},{'a':1}]},"
         "'resTLPath':'~/b.xml','resFontList':["
         "{'onlineFontUrl':'/f.zip','resFontZipPath':'~/f.zip'},{'a':1,'resFontZipPath':''}]}"},
        {"smarttemplate", "{'template':{'mb_url':'/t.pptx'},'slides':[{'mb_url':'/s.pptx?v=1'}]}",
         "{'resInfo':{'slides':[{'mb_url':'/s.pptx?v=1'}],"
         "'template':{'mb_url':'/t.pptx','file_name':'^/t.pptx',"
         "'slides':[{'mb_url':'/s.pptx?v=1','file_name':'^/s.pptx'}]}}}"},
        {"smarttemplate", "{'template':{'slides':[{'file_name':'/etc/x'}]}}",
         "{'resInfo':{'template':{'file_name':'^/','slides':[]}}}"},
    };
    // Each row is copied, because the placeholders in params are replaced below.
    for (auto [type, resInfo, params] : cases) {
        params.replace('~', shopPath(QString(type) + "/7").toUtf8());
        params.replace('^', templatesPath("orvoassist/onlinetemplates/online").toUtf8());
        // Comparing parsed objects makes the order of the keys irrelevant.
        QJsonObject expected = json(params);
        expected.insert("other", "kept");

        Resource resource(type, json(resInfo));
        // A parameter that completing knows nothing about has to survive it.
        resource.args.params.insert("other", "kept");
        resource.complete();
        EXPECT_EQ(QJsonObject::fromVariantMap(resource.args.params), expected) << type;
    }
}

TEST_F(ResourceAnswers, APictureGetsReportFieldsOnlyInAPictureModule)
{
    QCoreApplication::setApplicationName("Orvo");
    Resource picture("pictures", json("{'id':'42','scene':'s1'}"));
    picture.complete();
    EXPECT_EQ(picture.args.secondId, "42");
    // The keys come sorted. Neither csource nor position is among them, as no picture modules have
    // been set yet.
    EXPECT_EQ(picture.resInfo().keys(), QStringList({"id", "resourcePath", "scene"}));

    // The fields appear once the list includes KVantilCoreLite; the other entry does no harm.
    setPluginSetting("kvantilcorelite/pictureModules", QStringList{"other", "KVantilCoreLite"});
    picture.complete();
    EXPECT_EQ(picture.resInfo()["csource"], "pc_vantil_orvo_infeature");
    // The scene s1 is built into the text, which starts with "task" as long as no first entry is
    // given.
    EXPECT_EQ(picture.resInfo()["position"], "task_pic_like_s1_|a|");

    // The first entry takes the place of "task" and keeps its encoding, so a%2Fb does not turn
    // into a/b. Completing the same picture again also shows that an earlier position is
    // overwritten.
    picture.args.params.insert("hostKLMInfo", QVariantMap{{"first_entry", "a%2Fb"}});
    picture.complete();
    EXPECT_EQ(picture.resInfo()["position"], "a%2Fb_pic_like_s1_|a|");
}

} // namespace
