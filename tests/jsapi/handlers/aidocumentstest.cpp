#include "suite/webpage.h"
#include "support/suitetest.h"

#include <khalvard/khalvpluginwidgetfactory.h>

#include <QSettings>

namespace {

constexpr char kText[] = "vantil.halv.ai.openOrvoAIGC";
constexpr char kPresentation[] = "vantil.halv.ai.openOrviAIGC";

const QJsonObject kArgs{{"a", "é"}};
constexpr char kArgsInHex[] = "7b2261223a22c3a9227d";

QVariantMap aiMemory()
{
    QSettings memory(homePath("memory/vantil_ai_memory.ini"), QSettings::IniFormat);
    memory.beginGroup("kbrindle");
    QVariantMap values;
    for (const QString &key : memory.allKeys())
        values.insert(key, memory.value(key));
    return values;
}

// The newest document of a type; one without files when there is none.
KHalvSubPage document(const KHalvMainWindow &window, KHalvPage::WidgetType type)
{
    KHalvPage *page = window.centralArea()->pageByType(type);
    const KHalvSubPage *newest = page ? page->subPages()->currentSubPage() : nullptr;
    return newest ? *newest : KHalvSubPage();
}

class AiDocuments : public SuiteTest
{
protected:
    QString presentationTemplate() const
    {
        return document(window, KHalvPage::Presentation).files.join('|');
    }

    KHalvMainWindow &window = suite.mainWindow();
    WebPage page{&window};
};

TEST_F(AiDocuments, ATextDocumentIsBlankAndItsAssistantGetsTheArguments)
{
    EXPECT_EQ(page.call(kText, kArgs), QJsonObject());

    EXPECT_EQ(aiMemory(), QVariantMap({{"useCopilot", "1"}, {"useCopilotInfoMap", kArgsInHex}}));
    const KHalvSubPage text = document(window, KHalvPage::WordProcessor);
    EXPECT_EQ(text.files, QStringList(""));
    EXPECT_EQ(QJsonObject::fromVariantMap(text.options),
              json("{'from':'newdocspage', 'password':'', 'isNewCloudFile':false, "
                   "'newCloudDocSource':'create_new'}"));

    setSwitch("NewCloudDoc");
    page.call(kText, kArgs);
    EXPECT_EQ(document(window, KHalvPage::WordProcessor).options.value("isNewCloudFile"), true);
}

TEST_F(AiDocuments, APresentationStartsItsAssistantUnlessTheDefaultTemplateIsWanted)
{
    setSwitch("OrviAiGCDefaultTemplatePath");
    page.call(kPresentation, kArgs);
    EXPECT_TRUE(
        presentationTemplate().endsWith("/templates/Orvi Default Object/halvard/newfile.pptx"));
    EXPECT_EQ(aiMemory(), QVariantMap());

    setSwitch("OrviAiGCDefaultTemplatePath", false);
    page.call(kPresentation, kArgs);
    EXPECT_TRUE(presentationTemplate().endsWith("/kbrindle/res/blanktemplate/normal.pptx"));
    EXPECT_EQ(
        aiMemory(),
        QVariantMap(
            {{"useCopilot", "1"}, {"useCopilotInfoMap", kArgsInHex}, {"autoTriggerEntryAI", "1"}}));
}

TEST_F(AiDocuments, WithoutTheSharedMemoryOnlyThePresentationIsMade)
{
    uninstallPlugin("kvantilbase");
    page.call(kText, kArgs);
    page.call(kPresentation, kArgs);

    EXPECT_EQ(window.centralArea()->count(), 1);
    EXPECT_TRUE(presentationTemplate().endsWith("normal.pptx"));
}

TEST_F(AiDocuments, NothingIsMadeWithoutArgumentsOrOutsideAWindow)
{
    page.call(kText);
    page.call(kPresentation);
    EXPECT_EQ(aiMemory(), QVariantMap());

    WebPage windowless;
    windowless.call(kText, kArgs);
    windowless.call(kPresentation, kArgs);
    EXPECT_EQ(window.centralArea()->count(), 0);
}

class AiDocumentsInSeparateWindows : public SuiteTest
{
protected:
    KHalvApplication &shell = suite.application();
    KHalvMainWindow &window = *shell.createMainWindow(KHalvMainWindow::SeparateWindows);
    WebPage page{&window};
};

TEST_F(AiDocumentsInSeparateWindows, AnotherWindowIsUsedWhileItIsEmpty)
{
    page.call(kText, kArgs);
    page.call(kPresentation, kArgs);

    ASSERT_EQ(shell.mainWindows().size(), 3);
    const KHalvMainWindow &other = *shell.mainWindows().constLast();
    EXPECT_EQ(other.centralArea()->count(), 1);
    EXPECT_EQ(document(other, KHalvPage::WordProcessor).files.size(), 1);
    EXPECT_EQ(window.centralArea()->count(), 1);
    EXPECT_EQ(document(window, KHalvPage::Presentation).files.size(), 1);
}

TEST_F(AiDocumentsInSeparateWindows, AWindowThatGetsNoPageIsClosedAgain)
{
    struct BrokenPlugin : KHalvPluginWidgetFactoryItemBase
    {
        using KHalvPluginWidgetFactoryItemBase::KHalvPluginWidgetFactoryItemBase;
        KHalvPage *create(QWidget *) override { return nullptr; }
        bool hasMethod(const QString &) const override { return false; }
    };

    window.centralArea()->addPage(KHalvPage::WordProcessor, {}, {});
    BrokenPlugin plugin(KHalvPage::WordProcessor);
    KHalvPluginWidgetFactory::registerPagePlugin(&plugin);
    page.call(kText, kArgs);
    KHalvPluginWidgetFactory::unregisterPagePlugin(&plugin);

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(shell.mainWindows().size(), 2);
    EXPECT_EQ(document(window, KHalvPage::WordProcessor).files.size(), 1);
}

} // namespace
