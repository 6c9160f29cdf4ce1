#pragma once

#include <tlxlite/bridge/kxresourceshandlerargs.h>

// The map "resInfo" of a record, in which a page describes its resource. Whatever is missing or of
// the wrong type reads as empty.

QVariant resInfoValue(const KxResourcesHandlerArgs &args, const QString &key);
QString resInfoText(const KxResourcesHandlerArgs &args, const QString &key);
void setResInfoValue(KxResourcesHandlerArgs &args, const QString &key, const QVariant &value);

// Where the resource comes from, and where completeArgs has put it.
QString resourceUrl(const KxResourcesHandlerArgs &args);
QString resourcePath(const KxResourcesHandlerArgs &args);
