/*
 * Adds the record to the user's collection and can undo it. exec() sends the request, adopt()
 * takes the ids from the reply, and the rollback brings the entry's id and a cancel together,
 * whichever comes first.
 */
#include "kugcvantiladdrecordaction.h"

#include "core/base/kcontextbinder.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugccollectionrequests.h"

void KUgcVantilAddRecordAction::exec()
{
    const auto report =
        KContextBinder(this, [this](bool added, const QVariantMap &entry) { adopt(added, entry); });
    // Not bound to this step, unlike report, so the undo is provided even when the step has gone
    // before the reply.
    const auto onDone = [rollback = m_rollback, report](bool added, const QVariantMap &entry) {
        const QString id = entry["id"].toString();
        if (added && !id.isEmpty())
            rollback->provide([id] { requestRecordRemoval(id); });
        report(added, entry);
    };
    if (!m_info || !requestRecordAdd(*m_info, onDone))
        failToStart();
}

void KUgcVantilAddRecordAction::cancel()
{
    m_rollback->request();
}

void KUgcVantilAddRecordAction::adopt(bool added, const QVariantMap &entry)
{
    if (!added)
        return fail(KUgcEnum::VANTIL_ADD_RECORD_ERROR);

    // A success without an entry leaves the record's ids as they were.
    if (!entry.isEmpty()) {
        m_info->id = entry["id"].toString();
        m_info->internExtraInfo.insert("collect_id", entry["collect_id"].toString());
    }
    complete();
}
