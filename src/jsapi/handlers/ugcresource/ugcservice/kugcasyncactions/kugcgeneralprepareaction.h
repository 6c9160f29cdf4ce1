#pragma once

#include "kugcasyncaction.h"

// For the parts of a document, whose thumbnails the page has to supply.
class KUgcGeneralPrepareAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;
};
