#pragma once

#include <tlxlite/global.h>

// Held by whatever works outside the GUI thread's event queue (a posted task, a transfer), so that
// a host can let that work end before it quits.
class TLXLITE_EXPORT KBackgroundWork
{
    Q_DISABLE_COPY_MOVE(KBackgroundWork)

public:
    KBackgroundWork();
    ~KBackgroundWork();

    static bool isPending();
};
