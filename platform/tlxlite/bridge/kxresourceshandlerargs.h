#pragma once

#include <QString>
#include <QVariant>

// One marketplace resource, as the suite and the module pass it to each other.
struct KxResourcesHandlerArgs
{
    // The resource-type key.
    QString firstId;
    // The resource id.
    QString secondId;
    // Its entry "resInfo" is a map that describes the resource.
    QVariantMap params;
};
