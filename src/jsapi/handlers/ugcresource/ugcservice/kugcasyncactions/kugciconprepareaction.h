#pragma once

#include "kugcpictureprepareaction.h"

// Gives an icon its thumbnail.
class KUgcIconPrepareAction : public KUgcPicturePrepareAction
{
    Q_OBJECT

public:
    void exec() override;
};
