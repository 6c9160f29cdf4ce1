#include "pointer.h"
#include "support/suitetest.h"

#include <tlxlite/theme/themecolor.h>
#include <tlxlite/widgets/kliteclosebutton.h>
#include <tlxlite/widgets/kliteskeletonwaitingwidget.h>

#include <QVBoxLayout>

namespace {

using testing::ElementsAre;

constexpr char kSkeletons[] = R"(<skeletons>
    <skeleton key="both.title" background="zu-color-public-normal" minHeight="30" vertical="fixed">
        <margins left="10" top="5" right="20" bottom="5"/>
    </skeleton>
    <skeleton key="both.content" background="zu-color-line-regular" minWidth="-1"/>
    <skeleton key="half.title"/>
</skeletons>)";

QList<KLiteSkeletonWaitingWidget *> rowsOf(const QWidget *page)
{
    return page->findChildren<KLiteSkeletonWaitingWidget *>();
}

QStringList rowKeysOf(const QWidget *page)
{
    QStringList keys;
    for (const QWidget *row : rowsOf(page))
        keys.append(row->property("qtspyName").toString());
    return keys;
}

class Skeleton : public SuiteTest
{
protected:
    QWidget *create(const QString &key)
    {
        return coreLite()->createSkeletonLoadingPage(&window, key);
    }

    QWidget *show(const QString &key)
    {
        QWidget *page = create(key);
        (new QVBoxLayout(&window))->addWidget(page);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return page;
    }

    void installSkeletons()
    {
        setPluginSetting("kvantilcore/path", scratchPath("core"));
        ASSERT_TRUE(writeFile(configPath, kSkeletons));
    }

    const QString configPath = scratchPath("core/kuip/skeletoncfg.kui");
    QWidget window;
};

TEST_F(Skeleton, ThereIsNoPageUntilTheConfigurationHasBeenFound)
{
    uninstallPlugin("kvantilcore");
    EXPECT_EQ(create("both"), nullptr);

    installSkeletons();
    EXPECT_NE(create("both"), nullptr);

    ASSERT_TRUE(QFile::remove(configPath));
    EXPECT_NE(create("both"), nullptr);
}

TEST_F(Skeleton, HasTwoRowsOnlyWhenBothAreConfigured)
{
    installSkeletons();
    EXPECT_THAT(rowKeysOf(create("both")), ElementsAre("both.title", "both.content"));
    EXPECT_THAT(rowKeysOf(create("half")), ElementsAre("half"));
    EXPECT_THAT(rowKeysOf(create("unknown")), ElementsAre("unknown"));
}

TEST_F(Skeleton, RowsFollowTheirParametersOnTheTitlesBackground)
{
    installSkeletons();
    QWidget *page = show("both");
    const auto rows = rowsOf(page);
    ASSERT_EQ(rows.size(), 2);

    EXPECT_EQ(rows[0]->geometry(), QRect(10, 5, page->width() - 30, 30));
    EXPECT_EQ(rows[1]->size(), page->size() - QSize(0, 40));

    const QImage picture = page->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), themeColor("zu-color-public-normal"));
    EXPECT_EQ(picture.pixelColor(picture.rect().center()), themeColor("zu-color-line-regular"));
}

TEST_F(Skeleton, TheButtonOnTopClosesTheParent)
{
    const QWidget *page = show("templates");
    const QWidget *button = page->findChild<KLiteCloseButton *>();
    EXPECT_EQ(button->geometry().topRight(), page->rect().topRight() + QPoint(-20, 10));

    click(page);
    EXPECT_TRUE(window.isVisible());
    click(button);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(page->isHidden());
}

using SkeletonOutsideTheSuite = PlainApplicationTest;

TEST_F(SkeletonOutsideTheSuite, HasOneRowAndWithoutAParentClosesNothing)
{
    const std::unique_ptr<QWidget> page(coreLite()->createSkeletonLoadingPage({}, "templates"));
    EXPECT_THAT(rowKeysOf(page.get()), ElementsAre("templates"));

    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    click(page->findChild<KLiteCloseButton *>());
    EXPECT_TRUE(page->isVisible());
}

} // namespace
