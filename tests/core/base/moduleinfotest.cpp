#include "core/base/moduleinfo.h"

#include "core/base/cfileversioninfo.h"
#include "core/base/vantilnetwork.h"
#include "support/suitetest.h"

using vantil::base::CFileVersionInfo;

namespace {

using ModuleInfo = SuiteTest;

CFileVersionInfo versionOf(const QString &path)
{
    return CFileVersionInfo(path.toStdWString().c_str());
}

TEST_F(ModuleInfo, ReadsTheVersionResourceOfAFile)
{
    const CFileVersionInfo info = versionOf(Module::filePath());
    EXPECT_THAT(QString::fromStdWString(info.fileVersion).toStdString(),
                testing::MatchesRegex("([0-9]+, ){3}[0-9]+"));
    EXPECT_EQ(info.internalName, L"kvantilcorelite");
    EXPECT_EQ(info.comments, L"");
}

TEST_F(ModuleInfo, AFileWithoutAVersionHasEmptyValues)
{
    ASSERT_TRUE(writeFile(scratchPath("text"), "no library"));
    ASSERT_TRUE(writeFile(scratchPath("cut"), readFile(Module::filePath()).left(300)));

    for (const char *name : {"text", "cut", "missing"})
        EXPECT_EQ(versionOf(scratchPath(name)).fileVersion, L"") << name;
    EXPECT_EQ(CFileVersionInfo(nullptr).fileVersion, L"");
    EXPECT_EQ(currentModuleVersion(), "");
}

TEST_F(ModuleInfo, ALoadedModuleIsFoundWhereItWasLoadedFromHoweverLongThePath)
{
    const QString folder = scratchPath(QString(200, 'a') + '/' + QString(200, 'b'));
    ASSERT_TRUE(writeFile(folder + "/kvantilbase.so", readFile(GetModulePath("kvantilbase"))));
    setPluginSetting("kvantilbase/path", folder);
    ASSERT_TRUE(getVantilNetWork());

    uninstallPlugin("kvantilbase");
    EXPECT_EQ(GetModulePath("kvantilbase"), folder + "/kvantilbase.so");
    EXPECT_EQ(logLines(), QStringList());
}

TEST_F(ModuleInfo, ABaseLibraryThatCannotBeLoadedIsReportedAndTriedAgain)
{
    const QByteArray library = readFile(GetModulePath("kvantilbase"));
    uninstallPlugin("kvantilbase");
    const QString path = GetModulePath("kvantilbase");

    EXPECT_EQ(getVantilNetWork(), nullptr);
    EXPECT_EQ(logLines(),
              QStringList({"[KVantilBase] load dll failed , path not exist " + path,
                           "[KVantilResBaseLib] no plugin:[kvantilbase] configred"}));

    ASSERT_TRUE(writeFile(path, "no library"));
    EXPECT_EQ(getVantilNetWork(), nullptr);

    ASSERT_TRUE(writeFile(path, library));
    EXPECT_NE(getVantilNetWork(), nullptr);

    const QList<QJsonObject> failures = reports("vantilcore_load");
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures[0],
              QJsonObject({{"result", "fail"},
                           {"type", "kvantilbase"},
                           {"error_code", ""},
                           {"error_desc", "path not exist " + path}}));
    EXPECT_NE(failures[1]["error_code"], "");
    EXPECT_TRUE(failures[1]["error_desc"].toString().endsWith(path));
}

} // namespace
