#pragma once

#include <tlxlite/bridge/kxresourceshandlerargs.h>

// What templates and data reports have in common.

// The display name "fileName" in a sub-folder named after the download or, without a usable display
// name, the download's own name. Empty without an address.
QString templateLocalPath(const KxResourcesHandlerArgs &args);

void completeTemplateArgs(KxResourcesHandlerArgs &args);
