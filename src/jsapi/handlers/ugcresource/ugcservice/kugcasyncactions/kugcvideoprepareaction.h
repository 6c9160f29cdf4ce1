#pragma once

#include "kugcasyncaction.h"

// A video has no thumbnail made; it only has to be there still.
class KUgcVideoPrepareAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;
};
