#pragma once

#include "kugcasyncaction.h"
#include "legacy/thread/kthreadrunner.h"

// Fills in the file's name, suffix, size and digests, which it works out on the default runner.
class KUgcResourceFileInfoAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;
    void cancel() override;

private:
    void adopt(const KUgcResourceInfo &described);

    vantil::base::ThreadTaskHandle m_hashing;
};
