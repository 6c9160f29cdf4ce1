#pragma once

#include <nimb_types.h>

#include <QStringList>

// The log lines of the cloud-drive client. Their parts are joined with blanks.

void logCloudRequest(const QString &method, const QStringList &details = {});
void logCloudFailure(const QString &method, const QStringList &details);
// For a "nimbIpcCall": its inner method, the reply's state and the arguments.
void logCloudFailure(const orvo::nimb::NimbIpcArg &argument, int state);
