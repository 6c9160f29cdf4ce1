#pragma once

#include <QCoreApplication>

// The service of this class that the application object owns; null when it has none.
template<typename Service>
Service *applicationChild()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->findChild<Service *>({}, Qt::FindDirectChildrenOnly)
                       : nullptr;
}
