#pragma once

#include <QByteArray>

// The font-usage notices, as XML. Each <License> serves the resource types of its "restypes", or
// every other type when they include "genernal". Sizes are design pixels, and a "url" is a path on
// the policy site.
QByteArray fontLicenseDocument();
