#pragma once

#include "kugcasyncaction.h"
#include "kugcrollback.h"

// Enters the uploaded file in the user's collection, and gives the record the entry's ids.
class KUgcVantilAddRecordAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;

    // Takes the entry out again, also one whose reply has yet to come: the same cancel deletes the
    // cloud file that it points to.
    void cancel() override;

private:
    void adopt(bool added, const QVariantMap &entry);

    const std::shared_ptr<KUgcRollback> m_rollback = std::make_shared<KUgcRollback>();
};
