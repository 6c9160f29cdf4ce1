#include "support/suitetest.h"
#include "widgets/fontlicense/kvantilfontlicensewidget.h"

#include <QDomDocument>

namespace {

using LicenseSelection = PlainApplicationTest;

TEST_F(LicenseSelection, TakesTheFirstThatNamesTheTypeOrElseTheLastGeneralOne)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray(R"(<Licenses>
        <License id="1" restypes="genernal"/>
        <License id="2" restypes="textbox;genernal"/>
        <License id="3" restypes="textbox;wordart;"/>
    </Licenses>)")));

    const std::pair<QString, QString> cases[] = {
        {"textbox", "2"}, {"wordart", "3"}, {"WordArt", "2"}, {"word", "2"}, {"", "3"},
    };
    for (const auto &[resType, id] : cases) {
        const KVantilFontLicenseWidget notice(nullptr, resType);
        EXPECT_EQ(notice.selectLicense(document.documentElement()).attribute("id"), id) << resType;
    }
}

} // namespace
