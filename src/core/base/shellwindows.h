#pragma once

#include <QList>

class KHalvCentralArea;
class KHalvMainWindow;
class QObject;

// The main windows of the suite's shell. There are none under any other application object.
QList<KHalvMainWindow *> mainWindows();

// The main window that holds the object, and its central area. Null when there is none.
KHalvMainWindow *mainWindowOf(QObject *object);
KHalvCentralArea *centralAreaOf(QObject *object);
