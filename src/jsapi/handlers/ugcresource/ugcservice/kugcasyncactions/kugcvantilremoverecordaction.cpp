/*
 * Asks for the removal of the entry with the record's id; a request that is not accepted counts as
 * a failed start.
 */
#include "kugcvantilremoverecordaction.h"

#include "core/base/kcontextbinder.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugccollectionrequests.h"

void KUgcVantilRemoveRecordAction::exec()
{
    const auto onDone = [this](bool removed) {
        if (removed)
            complete();
        else
            fail(KUgcEnum::VANTIL_DELETE_RECORD_ERROR);
    };
    if (!m_info || !requestRecordRemoval(m_info->id, KContextBinder(this, onDone)))
        failToStart();
}
