/*
 * Puts three of the module's widgets in windows side by side, or saves them as pictures. runPanels
 * sets the platform, builds the Suite, signs in, fills the windows and shows them, then waits
 * until the module is idle before it judges the calendar. Screenshots take the same path on the
 * offscreen platform and end once the files are written; otherwise the event loop runs until the
 * windows are closed.
 */
#include "panels.h"

#include "commandline.h"
#include "home.h"
#include "suite/module.h"
#include "suite/waiting.h"

#include <tlxlite/core/applicationchild.h>
#include <tlxlite/theme/kskin.h>

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr QSize kWindowSize(340, 210);
constexpr int kWindowGap = 24;

// The name becomes the picture's file name. The window is borrowed, and runPanels keeps it alive.
struct Panel
{
    const char *name;
    QWidget *window;
};

int fail(const QString &reason, int status = EXIT_FAILURE)
{
    complain(reason);
    return status;
}

// Makes the window a side bar like the start page's. Returns the calendar in it.
QWidget *addCalendar(QWidget &window)
{
    auto *heading = new QLabel("营销日历");
    heading->setStyleSheet("font-size: 16px; font-weight: bold; padding: 16px 16px 0");
    QWidget *calendar = MODULE_EXPORT(CreateVantilCalendarRightPanel)(&window);

    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addWidget(calendar);
    layout->addStretch();
    return calendar;
}

bool addSkeletonPage(QWidget &window)
{
    QWidget *page = coreLite()->createSkeletonLoadingPage(&window, "templates");
    if (!page)
        return false;

    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins({});
    layout->addWidget(page);
    return true;
}

void showSideBySide(const QList<Panel> &panels)
{
    QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft()
        + QPoint(kWindowGap, kWindowGap);
    for (const Panel &panel : panels) {
        panel.window->resize(kWindowSize);
        panel.window->move(corner);
        panel.window->show();
        // Takes the real width, as a window may not accept the size asked for. At 340 wide, the
        // windows start 24, 388 and 752 from the left of the usable area.
        corner.rx() += panel.window->width() + kWindowGap;
    }
}

// Text that is smoothed for the sub-pixels of one screen looks wrong in a picture.
void avoidColorFringes()
{
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    QApplication::setFont(font);
}

int saveScreenshots(const QList<Panel> &panels, const QDir &folder)
{
    for (const Panel &panel : panels) {
        const QString path = folder.filePath(QString(panel.name) + ".png");
        // The first failure ends the run, and a path is printed only once its picture is written.
        if (!folder.mkpath(".") || !panel.window->grab().save(path))
            return fail("Cannot write " + path + '.');
        std::puts(qUtf8Printable(path));
    }
    return EXIT_SUCCESS;
}

} // namespace

int runPanels(const Suite::Options &suiteOptions, const PanelsOptions &options)
{
    if (!homeIsUsable())
        return EXIT_FAILURE;
    const bool takesScreenshots = !options.screenshotFolder.isEmpty();
    // Has to come before the Suite, which keeps a platform that is already set and creates the
    // application with it.
    if (takesScreenshots)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    Suite suite(suiteOptions);
    // The Suite falls back to offscreen when no display opens, so this can be told only after it
    // is built.
    if (!takesScreenshots && QGuiApplication::platformName() == "offscreen")
        return fail("There is no usable display: use --screenshot DIR.", kExitBadUsage);
    applicationChild<KSkin>()->setName(options.skin);
    if (takesScreenshots)
        avoidColorFringes();
    suite.signIn();

    QWidget sideBar;
    const QWidget *calendar = addCalendar(sideBar);
    QWidget loadingPage;
    if (!addSkeletonPage(loadingPage))
        return fail("The skeleton configuration is not installed.");
    // The notice has no parent to delete it. If it is deleted on closing, the QPointer turns null
    // and the guard deletes nothing.
    const QPointer<QWidget> notice = coreLite()->createFontLicenseWidget(nullptr, "wordart");
    const auto deleteUnlessClosed = qScopeGuard([&notice] { delete notice; });

    const QList<Panel> panels{
        {"calendar", &sideBar}, {"skeleton", &loadingPage}, {"font-notice", notice}};
    showSideBySide(panels);
    // isHidden() tells that the calendar itself was hidden, not merely that its window is off the
    // screen.
    if (!waitUntilIdle() || calendar->isHidden())
        return fail("The marketplace gave no calendar events.");

    if (takesScreenshots)
        return saveScreenshots(panels, options.screenshotFolder);
    return suite.exec();
}
