/*
 * Starts a download for each item of a plan, then runs the event loop until every one has reported
 * success or failure.
 */
#include "downloadplan.h"

#include "waiting.h"

#include <tlxlite/network/kvantilresnetworksdk.h>

#include <QDir>

using namespace kvantilresnetwork;

bool carryOut(const KxResourcesDownloadPlan &plan)
{
    const CallLog<QString, DownloadSuccessInfo> downloaded;
    const CallLog<QString, DownloadFailInfo> failed;
    for (const KxResourcesDownloadItem &item : plan.items) {
        if (item.fileName.isEmpty())
            return false;
        DownloadArgs args = item.args;
        args.urls = item.urls;
        args.savePath = QDir(plan.targetDir).filePath(item.fileName);
        KVantilResNetworkSDK::getInstance().startDownload(args, downloaded, {}, failed);
    }
    // Both logs count towards the end: of three items, two successes and one failure end the wait,
    // and the result is false.
    return waitUntil([&] { return downloaded.count() + failed.count() == plan.items.size(); })
        && failed.count() == 0;
}
