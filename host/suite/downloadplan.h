#pragma once

#include <kvantilcorelite/ikvantilresourcehandler.h>

// Downloads the items of a resource handler's plan and waits for them. False when one has failed.
[[nodiscard]] bool carryOut(const KxResourcesDownloadPlan &plan);
