#include "sremonitor.h"

#include <tlxlite/core/jsonhelper.h>
#include <zorn/journal.h>

void SREMonitorPost(const SREMonitorRecord *record)
{
    const QVariantMap line{
        {"module", record->module}, {"operation", record->operation},
        {"detail", record->detail}, {"code", record->code},
        {"level", record->level},   {"category", record->category},
    };
    zorn::appendToJournal("monitor.jsonl", JsonHelper::variantMapSerialize(line).toUtf8());
}
