/*
 * Counts the living objects in an atomic, so that several threads may hold work at once.
 */
#include "kbackgroundwork.h"

#include <atomic>

static std::atomic<int> pendingCount{0};

KBackgroundWork::KBackgroundWork()
{
    ++pendingCount;
}

KBackgroundWork::~KBackgroundWork()
{
    --pendingCount;
}

bool KBackgroundWork::isPending()
{
    return pendingCount > 0;
}
