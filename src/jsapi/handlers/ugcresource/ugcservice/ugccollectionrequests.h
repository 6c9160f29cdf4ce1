#pragma once

#include "kugcresourceinfo.h"

#include <functional>

// The requests of the marketplace's collection of a user's resources. The callback comes once, on a
// later turn. Without a network object they return false and it never comes.

// Empty outside the suite.
QString ugcApiBaseUrl();

// onDone is given the new entry, which the service may leave empty even when it has added one.
bool requestRecordAdd(const KUgcResourceInfo &info,
                      const std::function<void(bool added, const QVariantMap &entry)> &onDone);

bool requestRecordRemoval(
    const QString &id, const std::function<void(bool removed)> &onDone = [](bool) {});
