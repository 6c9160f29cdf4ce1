/*
 * Reads skeleton descriptions from XML into a table by key. Each child element of the root becomes
 * one entry: its attributes and margins give the widget's parameters, and its cell element the
 * pattern of bars. Files add to the same table, and instance() finds the registry through the
 * application object.
 */
#include "klitevantilwaitingpathmgr.h"

#include <tlxlite/core/applicationchild.h>

#include <QDomDocument>
#include <QFile>

namespace {

// A missing or malformed attribute counts as 0, and so does one of a missing element, so that
// margins and cell may be left out.
int number(const QDomElement &element, const char *name)
{
    return element.attribute(name).toInt();
}

QSizePolicy::Policy policy(const QDomElement &element, const char *name)
{
    return element.attribute(name) == "fixed" ? QSizePolicy::Fixed : QSizePolicy::Expanding;
}

KVantilLoadingWidgetParam readParam(const QDomElement &skeleton)
{
    const QDomElement margins = skeleton.firstChildElement("margins");

    KVantilLoadingWidgetParam param;
    // The struct's own token stays where the attribute is absent.
    param.skeletonBgColor = skeleton.attribute("background", param.skeletonBgColor);
    param.skeletonFillColor = skeleton.attribute("fill", param.skeletonFillColor);
    param.bgRound = number(skeleton, "bgRound");
    param.roundType = number(skeleton, "roundType");
    param.margins = {number(margins, "left"), number(margins, "top"), number(margins, "right"),
                     number(margins, "bottom")};
    param.minimumSize = {number(skeleton, "minWidth"), number(skeleton, "minHeight")};
    param.horizontalPolicy = policy(skeleton, "horizontal");
    param.verticalPolicy = policy(skeleton, "vertical");
    return param;
}

KSkeletonPattern readPattern(const QDomElement &cell)
{
    KSkeletonPattern pattern{number(cell, "width"), number(cell, "height"), {}};
    // Every child element is read as a bar, whatever its tag.
    for (QDomElement bar = cell.firstChildElement(); !bar.isNull(); bar = bar.nextSiblingElement())
        pattern.bars.append({number(bar, "top"), number(bar, "height"), number(bar, "percent")});
    return pattern;
}

} // namespace

KLiteVantilWaitingPathMgr *KLiteVantilWaitingPathMgr::instance()
{
    return applicationChild<KLiteVantilWaitingPathMgr>();
}

bool KLiteVantilWaitingPathMgr::registerConfigFile(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return false;

    for (QDomElement skeleton = document.documentElement().firstChildElement(); !skeleton.isNull();
         skeleton = skeleton.nextSiblingElement()) {
        // A key that is already there is replaced, so the last one read wins.
        m_skeletons.insert(skeleton.attribute("key"),
                           {readParam(skeleton), readPattern(skeleton.firstChildElement("cell"))});
    }
    return true;
}
