#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilshellthemestylehelper.h>
#include <tlxlite/core/applicationchild.h>
#include <tlxlite/theme/kskin.h>

namespace {

constexpr int kDefault = -1;

constexpr char kStyles[] = R"(<styles><theme>
    <style class="KFoo_light">
        <color name="text" value="#102030"><subItem name="icon"/><subItem name="edge"/></color>
        <hint name="radius" value="4"/>
        <hint name="gap" value="abc"/>
    </style>
    <style class="KFoo_dark"><hint name="radius" value="8"/></style>
    <style class="KFoo_light"><color name="edge" value="red"/></style>
</theme></styles>)";

class ThemeStyle : public SuiteTest
{
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(path, kStyles)); }

    QString color(const QString &name)
    {
        return helper->color("id", "KFoo", name, Qt::white).name();
    }
    int hint(const QString &name) { return helper->hint("id", "KFoo", name, kDefault); }

    const QString path = scratchPath("styles.xml");
    IKVantilShellThemeStyleHelper *helper = coreLite()->getShellThemeStyleHelper();
};

TEST_F(ThemeStyle, GivesTheItemsOfTheCurrentSkinOrTheDefault)
{
    EXPECT_EQ(hint("radius"), kDefault);
    ASSERT_TRUE(helper->load("id", path));

    EXPECT_EQ(color("text"), "#102030");
    EXPECT_EQ(color("icon"), "#102030");
    EXPECT_EQ(color("edge"), "#ff0000");
    EXPECT_EQ(color("radius"), "#ffffff");
    EXPECT_EQ(hint("radius"), 4);
    EXPECT_EQ(hint("gap"), 0);
    EXPECT_EQ(helper->hint("id", "KBar", "radius", kDefault), kDefault);
}

TEST_F(ThemeStyle, ReadsAFileAgainOnlyAfterAChangeOfSkin)
{
    ASSERT_TRUE(helper->load("id", path));
    ASSERT_TRUE(writeFile(path, QByteArray(kStyles).replace("\"4\"", "\"5\"")));
    EXPECT_TRUE(helper->load("id", path));
    EXPECT_EQ(hint("radius"), 4);

    applicationChild<KSkin>()->setName("dark");
    EXPECT_EQ(hint("radius"), 8);
    EXPECT_EQ(color("text"), "#ffffff");

    applicationChild<KSkin>()->setName("light");
    EXPECT_EQ(hint("radius"), 5);
}

TEST_F(ThemeStyle, ARefusedFileLeavesTheDefaults)
{
    const QString cutOff = scratchPath("cutoff.xml");
    ASSERT_TRUE(writeFile(cutOff, QByteArray(kStyles).chopped(10)));

    EXPECT_FALSE(helper->load("", path));
    EXPECT_FALSE(helper->load("id", scratchPath("missing.xml")));
    EXPECT_FALSE(helper->load("id", cutOff));
    EXPECT_EQ(hint("radius"), kDefault);

    EXPECT_TRUE(helper->load("id", path));
    EXPECT_EQ(hint("radius"), 4);
}

} // namespace
