#pragma once

#include <kvantilcorelite/cloudfile.h>

#include <QList>
#include <QStringList>

// What the service says about a batch of downloads.
struct DownloadReport
{
    // From the report's text, split at "|": a status word, a JSON object, and perhaps more.
    static DownloadReport fromFields(const QStringList &fields);

    QList<DownloadFileState> queued;
    QList<DownloadFileState> failed;
    QList<DownloadFileState> succeeded;
};
