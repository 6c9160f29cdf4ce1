#pragma once

#include "kugcasyncaction.h"

// Takes the resource out of the user's collection.
class KUgcVantilRemoveRecordAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;
};
