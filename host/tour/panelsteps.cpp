#include "suite/files.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <tlxlite/core/jsonhelper.h>
#include <zorn/dirs.h>

#include <QWidget>

namespace {

QStringList displayedEvents()
{
    QStringList names;
    for (const QByteArray &line :
         readFile(zorn::dirs::officeHome() + "/reports.jsonl").split('\n')) {
        const QJsonObject report = JsonHelper::convertByteArrayToQJson(line);
        if (report["event"] == "vantil_calendar_display")
            names.append(report["fields"]["calendar_name"].toString());
    }
    return names;
}

QString showCalendar()
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    const QWidget *calendar = MODULE_EXPORT(CreateVantilCalendarRightPanel)(&window);
    window.show();
    require(waitUntilIdle() && calendar->isVisible(), "it got no events");

    const QStringList events = displayedEvents();
    require(!events.isEmpty(), "their display was not reported");
    return "reported " + events.join(", ");
}

} // namespace

void tourPanels(Tour &tour)
{
    tour.step("panels", "show the calendar", showCalendar);
}
