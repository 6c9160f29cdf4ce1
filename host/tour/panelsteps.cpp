#include "suite/journals.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <QAbstractButton>

namespace {

QString showCalendar()
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    const QWidget *calendar = MODULE_EXPORT(CreateVantilCalendarRightPanel)(&window);
    window.show();
    require(waitUntilIdle() && calendar->isVisible(), "it got no events");

    QStringList events;
    for (const QJsonObject &report : reports("vantil_calendar_display"))
        events.append(report["calendar_name"].toString());
    require(!events.isEmpty(), "their display was not reported");
    return "reported " + events.join(", ");
}

QString closeSkeletonPage()
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    const QWidget *page = coreLite()->createSkeletonLoadingPage(&window, "templates");
    require(page, "its configuration is not installed");
    window.show();
    page->findChild<QAbstractButton *>()->click();
    require(window.isHidden(), "its button closed nothing");
    return "its button closes the window";
}

QString showFontNotice()
{
    QWidget window;
    QWidget *notice = coreLite()->createFontLicenseWidget(&window, "wordart");
    notice->setAttribute(Qt::WA_DontShowOnScreen);
    notice->show();
    require(!notice->windowTitle().isEmpty(), "it is empty");
    return notice->windowTitle();
}

} // namespace

void tourPanels(Tour &tour)
{
    tour.step("show the calendar", showCalendar);
    tour.step("show a skeleton page", closeSkeletonPage);
    tour.step("show the font notice", showFontNotice);
}
