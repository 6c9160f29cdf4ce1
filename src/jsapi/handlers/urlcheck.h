#pragma once

#include <QVariant>

// Whether a call's arguments have a "url" that a web page may use.
bool hasPermittedUrl(const QVariantMap &args);
