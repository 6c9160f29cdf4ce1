#include "shellwindows.h"

#include <khalvard/khalvapplication.h>

QList<KHalvMainWindow *> mainWindows()
{
    const KHalvApplication *shell = KHalvApplication::instance();
    return shell ? shell->mainWindows() : QList<KHalvMainWindow *>();
}

KHalvMainWindow *mainWindowOf(QObject *object)
{
    const KHalvApplication *shell = KHalvApplication::instance();
    return shell ? shell->findRelativeHalvMainWindow(object) : nullptr;
}

KHalvCentralArea *centralAreaOf(QObject *object)
{
    const KHalvMainWindow *window = mainWindowOf(object);
    return window ? window->centralArea() : nullptr;
}
