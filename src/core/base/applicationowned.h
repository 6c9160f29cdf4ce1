#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace vantil::base {

// The process's one T, made on first use as a child of the application object; never null. At
// aboutToQuit it is forgotten but not deleted: its work goes on, and a later call makes a new one.
// GUI thread only.
template<typename T>
T *applicationOwned()
{
    static QPointer<T> instance;
    if (!instance) {
        QCoreApplication *application = QCoreApplication::instance();
        instance = new T(application);
        QObject::connect(application, &QCoreApplication::aboutToQuit, instance,
                         [] { instance.clear(); });
    }
    return instance;
}

} // namespace vantil::base
