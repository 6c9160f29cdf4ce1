#pragma once

#include <QIcon>
#include <QUrl>

// Starts a download. The icon and its copies are blank until the picture has arrived.
QIcon webIcon(const QUrl &url);
