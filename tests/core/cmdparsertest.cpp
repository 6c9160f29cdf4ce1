/*
 * Opens key=value texts on the page of type 82 and checks which pages its window then holds, which
 * messages those pages emit and what is logged. The fixture loads the module before it adds the
 * page, since the load registers the type. A text names an application, whose kind of page is
 * opened at once, while its parameters are forwarded only when kCoreLoadedMessage reaches the
 * module. The last test drives load and unload itself, without the suite's windows.
 */
#include "suite/broadcasts.h"
#include "support/suitetest.h"

#include <khalvard/khalvorvopage.h>
#include <khalvard/khalvpluginwidgetfactory.h>

#include <QLibrary>

namespace {

using Message = QMap<QString, QString>;

constexpr auto kCmdParser = KHalvPage::WidgetType(82);

CallLog<Message> messagesTo(KHalvPage *page)
{
    const CallLog<Message> messages;
    // connect keeps its own copy of the functor, so copies of a CallLog must share one record for
    // the caller to see the calls.
    QObject::connect(qobject_cast<KHalvOrvoPage *>(page), &KHalvOrvoPage::appcenterMessage,
                     messages);
    return messages;
}

void enter(KHalvPage *parser, const QStringList &files)
{
    EXPECT_TRUE(parser->openFiles(files, {}, KHalvPage::AnyProxy, nullptr, {}, true));
}

class CmdParser : public SuiteTest
{
protected:
    CmdParser()
    {
        // Loading the module is what registers the page.
        coreLite();
        parser = pages.addPage(kCmdParser, {}, {});
    }

    KHalvCentralArea &newWindow()
    {
        return *suite.application().createMainWindow(KHalvMainWindow::SharedWindow)->centralArea();
    }

    KHalvCentralArea &pages = *suite.mainWindow().centralArea();
    KHalvPage *parser;
};

TEST_F(CmdParser, TheShellKnowsThePageAndItsMethods)
{
    EXPECT_EQ(pages.pageByType(kCmdParser), parser);
    EXPECT_EQ(parser->pageName(), "KVantilCmdParser");

    const auto *item = KHalvPluginWidgetFactory::pagePlugin(kCmdParser);
    for (const char *name : {"threadRunnerNotify", "deleteLater"})
        EXPECT_TRUE(item->hasMethod(name)) << name;
    // Names match whole and by case, without the parentheses of a signature.
    for (const char *name : {"", "threadRunner", "threadrunnernotify", "deleteLater()"})
        EXPECT_FALSE(item->hasMethod(name)) << name;
}

TEST_F(CmdParser, OpensADocumentAndTellsEveryWindowOnceTheCoreHasLoaded)
{
    // Of two values for "from" the later one, "cmd", wins. The empty part, "flag" without a value
    // and "url=x=y" with its second equals sign are dropped, while "empty=" stays as an empty
    // string. The second list element is not read.
    enter(parser, {"from=a;appName=orve;;flag;url=x=y;empty=;from=cmd", "second=ignored"});
    KHalvPage *sheet = pages.pageByType(KHalvPage::Spreadsheet);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->subPages()->currentSubPage());

    const auto here = messagesTo(sheet);
    const auto otherApplication = messagesTo(newWindow().addPage(KHalvPage::Presentation, {}, {}));
    const auto otherWindow = messagesTo(newWindow().addPage(KHalvPage::Spreadsheet, {}, {}));

    ASSERT_TRUE(sendToModule(0));
    EXPECT_EQ(here.count(), 0);

    // The parameters go out once: the second message finds nothing left to forward.
    ASSERT_TRUE(sendToModule(kCoreLoadedMessage) && sendToModule(kCoreLoadedMessage));
    ASSERT_EQ(here.count(), 1);
    EXPECT_EQ(here.last<0>(),
              Message({{"appName", "orve"},
                       {"from", "cmd"},
                       {"empty", ""},
                       {"cmdParserAction", "notifyVantilCoreCmdParser"}}));
    EXPECT_EQ(otherWindow.calls(), here.calls());
    EXPECT_EQ(otherApplication.count(), 0);
    EXPECT_EQ(logLines("m_cmdParams"),
              QStringList("[kvantilcorelite] kvantilcore loaded. m_cmdParams.: "
                          R"({"appName":"orve","empty":"","from":"cmd"})"));
}

TEST_F(CmdParser, NothingIsForwardedForAnInexactNameOrAfterAnEmptyEntry)
{
    enter(parser, {"appName=Orvo"});
    const auto messages = messagesTo(pages.pageByType(KHalvPage::WordProcessor));
    ASSERT_TRUE(sendToModule(kCoreLoadedMessage));

    // The exact name would be forwarded, but the empty list entered next discards it before the
    // core reports that it has loaded.
    enter(parser, {"appName=orvo"});
    const int pageCount = pages.count();
    enter(parser, {});
    ASSERT_TRUE(sendToModule(kCoreLoadedMessage));

    EXPECT_EQ(pages.count(), pageCount);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(logLines("m_cmdParams").size(), 1);
}

TEST_F(CmdParser, NoDocumentIsAskedOfAnotherKindOfPageOrOutsideAWindow)
{
    enter(parser, {"appName=unknown"});
    EXPECT_FALSE(pages.pageByType(KHalvPage::StartPage)->subPages()->currentSubPage());

    QWidget elsewhere;
    enter(KHalvPluginWidgetFactory::pagePlugin(kCmdParser)->create(&elsewhere), {"appName=orvi"});
    EXPECT_FALSE(pages.pageByType(KHalvPage::Presentation));
}

using CmdParserRegistration = PlainApplicationTest;

TEST_F(CmdParserRegistration, LastsFromLoadToUnload)
{
    QLibrary module(Module::filePath());
    // QLibrary unloads a file only when no other instance still holds it, so nothing in this test
    // may load the module through the helpers.
    ASSERT_TRUE(module.load());
    EXPECT_TRUE(KHalvPluginWidgetFactory::pagePlugin(kCmdParser));
    ASSERT_TRUE(module.unload());
    EXPECT_FALSE(KHalvPluginWidgetFactory::pagePlugin(kCmdParser));
}

} // namespace
