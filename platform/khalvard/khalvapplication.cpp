#include "khalvapplication.h"

#include <utility>

KHalvApplication::~KHalvApplication()
{
    qDeleteAll(std::exchange(m_mainWindows, {}));
}

KHalvApplication *KHalvApplication::instance()
{
    return qobject_cast<KHalvApplication *>(QCoreApplication::instance());
}

KHalvMainWindow *KHalvApplication::createMainWindow(KHalvMainWindow::HeaderbarType type)
{
    auto *window = new KHalvMainWindow(type);
    m_mainWindows.append(window);
    connect(window, &QObject::destroyed, this, [this, window] { m_mainWindows.removeOne(window); });
    return window;
}

KHalvMainWindow *KHalvApplication::findRelativeHalvMainWindow(QObject *object) const
{
    for (; object; object = object->parent()) {
        if (auto *window = qobject_cast<KHalvMainWindow *>(object))
            return window;
    }
    return nullptr;
}
