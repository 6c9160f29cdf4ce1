#pragma once

#include <QString>

// The suite's add-on folders, by the suite's numbers.
enum AddonFolderKind : int {
    NamedAddonList = 0,
    AddonLists = 1,
    AddonPool = 2,
    AddonData = 3,
    InstalledAddons = 4,
    VorazavavoAddonList = 8,
    AddonListsV2 = 9,
};

// Both are empty for any other kind. The name is that of a NamedAddonList; without one it is the
// application's.
QString addonPath(int kind, bool create, const QString &name);
QString addonSubPath(int kind, const QString &name);
