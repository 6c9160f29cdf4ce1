/*
 * Packs a record into the shop's type key, the record's id and a parameter map, which has the
 * local path under "resInfo" and the whole record under "ugcResourceInfo". The path is read as it
 * stands, so the download has to have filled it in before.
 */
#include "ugchandlerargs.h"

namespace {

// The resource shop names the types as the pages do, but for one.
QString shopKeyOf(int resType)
{
    switch (resType) {
    case KUgcEnum::invalidResource:
        return {};
    case KUgcEnum::AUDIO:
        return QStringLiteral("sound");
    default:
        return ugcResourceTypeText(resType);
    }
}

bool isDocumentPart(int resType)
{
    static const QList<int> parts{KUgcEnum::TABLE,  KUgcEnum::SLIDE,       KUgcEnum::TEXTBOX,
                                  KUgcEnum::CHARTS, KUgcEnum::SINGLESHAPE, KUgcEnum::GROUPSHAPE};
    return parts.contains(resType);
}

} // namespace

KxResourcesHandlerArgs ugcResourceToHandlerArgs(const KUgcResourceInfo &info)
{
    QVariantMap resInfo{{"resourcePath", info.localFilePath}};
    if (info.resType == KUgcEnum::FONT)
        resInfo.insert("applyRes", false);

    // "nUgcFromDoc" is the type's own number for a part of a document, such as TABLE, and 0 for
    // the rest, such as AUDIO.
    QVariantMap params{{"resInfo", resInfo},
                       {"bUgcResource", true},
                       {"nUgcFromDoc", isDocumentPart(info.resType) ? info.resType : 0},
                       {"ugcResourceInfo", resourceInfoToVariantMap(info)}};
    if (info.resType == KUgcEnum::TEMPLATE)
        params.insert("applyResWithoutDocTab", false);

    return {shopKeyOf(info.resType), info.id, params};
}
