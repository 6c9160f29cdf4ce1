#pragma once

#include <tlxlite/network/records.h>

#include <functional>

// What the export DownloadResource takes.
namespace vantil::download {

// The suite numbers more kinds than these, which the module does not download.
enum Kind : int {
    NoKind = -1,
    Chart = 0,
    SmartArt = 1,
    Font = 2,
    Icon = 3,
    Picture = 4,
    Audio = 5,
    TextBox = 6,
    WordArt = 7,
    Template = 8,
    SmartTemplate = 10,
    PictureBorder = 11,
    Bullet = 21,
    TextStyleSet = 30,
    DocumentTheme = 31,
    AiWordArt = 32,
    ContentBlock = 35,
};

using SuccessCallback =
    std::function<void(const QString &taskId, const kvantilresnetwork::DownloadSuccessInfo &info)>;
using FailureCallback =
    std::function<void(const QString &taskId, const kvantilresnetwork::DownloadFailInfo &info)>;

} // namespace vantil::download
