#pragma once

#include <tlxlite/network/records.h>

#include <functional>

// The requests that prepare a new online diagram of the partner service Flowvane in the user's
// cloud drive.
//
// Each request ends in exactly one of its two callbacks, on the GUI thread: later or, when it
// cannot be sent, at once. An answer that names no id is still a success, with an empty id.
namespace Flowvane {

using GroupCallback =
    std::function<void(const QString &groupId, int companyId, const QByteArray &response)>;
using FileCallback = std::function<void(const QString &fileId, const QByteArray &response)>;
using FailureCallback = std::function<void(kvantilresnetwork::DownloadFailInfo failure)>;

// Finds the group in which the user's new diagrams belong: the one in a company user's active
// workspace or, when that cannot be had, the personal one.
void requestWorkspace(GroupCallback onSuccess, FailureCallback onFailure);

// The user's private group in a company; with the id 0, that of the user's own account.
void requestGroupIdByCompanyId(int companyId, GroupCallback onSuccess, FailureCallback onFailure);

// Creates an empty diagram. The name loses the characters that a file name may not hold. A group id
// "." or ".." cannot stay one segment of the request's path, and fails at once.
void requestNewFile(const QString &groupId, const QString &name, const QString &category,
                    const QString &templateId, const QMap<QString, QString> &extraParams,
                    FileCallback onSuccess, FailureCallback onFailure);

// The first two end with a slash. They are empty outside the suite.
QString driveBaseUrl();
QString plusSvrBaseUrl();
QString workspaceUrl();

} // namespace Flowvane
