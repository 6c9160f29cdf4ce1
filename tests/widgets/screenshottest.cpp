#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QImage>
#include <QProcess>

namespace {

TEST(PanelScreenshots, FollowTheSkinAndTheScaleFactor)
{
    qputenv("QT_SCALE_FACTOR", "2");
    const QString folder = scratchPath("shots");
    ASSERT_EQ(QProcess::execute(zorn::dirs::frameworks("vantil-host"),
                                {"panels", "--skin", "dark", "--screenshot", folder}),
              0);

    const QStringList files = filesUnder(folder);
    ASSERT_EQ(files, QStringList({"calendar.png", "font-notice.png", "skeleton.png"}));
    for (const QString &file : files) {
        const QImage picture(folder + '/' + file);
        EXPECT_EQ(picture.height(), 2 * 210) << file;
        EXPECT_LT(picture.pixelColor(10, 10).lightnessF(), 0.5) << file;
    }
}

} // namespace
