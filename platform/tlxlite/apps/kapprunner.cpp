#include "kapprunner.h"

#include <tlxlite/core/jsonhelper.h>
#include <zorn/journal.h>

void KAppRunner::runApp(const QString &appId, const QSharedPointer<KAppContext> &context,
                        const QSharedPointer<QObject> &, int)
{
    const QVariantMap launch{{"app", appId}, {"params", context->params}};
    zorn::appendToJournal("launches.jsonl", JsonHelper::variantMapSerialize(launch).toUtf8());
}
