#pragma once

#include <QString>

class KAccountSdkProxy;
class KCloudSvrProxy;

// What the suite's application object hands out. Each is null when the suite does not have it, and
// under any other application object.
KAccountSdkProxy *accountSdk();
KCloudSvrProxy *cloudSvrProxy();

// The base address of a domain followed by a path; empty without the suite's domain manager.
QString domainUrl(const QString &key, const QString &path = {});
