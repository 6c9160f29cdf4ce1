#pragma once

#include "ugcservice/kugcresourceinfo.h"

#include <tlxlite/bridge/kxresourceshandlerargs.h>

// A downloaded user resource in the form in which a page applies the marketplace's resources.
KxResourcesHandlerArgs ugcResourceToHandlerArgs(const KUgcResourceInfo &info);
