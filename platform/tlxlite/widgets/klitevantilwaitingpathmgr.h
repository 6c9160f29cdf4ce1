#pragma once

#include <tlxlite/global.h>

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QSizePolicy>

struct KVantilLoadingWidgetParam
{
    // Theme tokens.
    QString skeletonBgColor = "zu-color-background-plate";
    QString skeletonFillColor = "zu-color-fill-regular";
    // The radius of the background's corners, and a mask of the corners that have it.
    int bgRound = 0;
    int roundType = 0;
    QMargins margins;
    QSize minimumSize;
    QSizePolicy::Policy horizontalPolicy = QSizePolicy::Expanding;
    QSizePolicy::Policy verticalPolicy = QSizePolicy::Expanding;
};

// What a skeleton paints: a cell of bars, repeated across and down as often as it fits.
struct KSkeletonPattern
{
    struct Bar
    {
        int top = 0;
        int height = 0;
        int widthPercent = 0;
    };

    // The least width, as cells stretch to fill a line. With 0 there is one cell to a line.
    int cellWidth = 0;
    int cellHeight = 0;
    QList<Bar> bars;
};

// The skeletons, by key. kvantilcore/kuip/skeletoncfg.kui shows the format of their files.
class TLXLITE_EXPORT KLiteVantilWaitingPathMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null without the suite's application object.
    static KLiteVantilWaitingPathMgr *instance();

    // False, and nothing is added, when the file is no XML.
    bool registerConfigFile(const QString &path);

    bool contains(const QString &key, int) const { return m_skeletons.contains(key); }
    // An unknown key has the default parameters and an empty pattern.
    KVantilLoadingWidgetParam param(const QString &key) const { return m_skeletons[key].param; }
    KSkeletonPattern pattern(const QString &key) const { return m_skeletons[key].pattern; }

private:
    struct Skeleton
    {
        KVantilLoadingWidgetParam param;
        KSkeletonPattern pattern;
    };

    QHash<QString, Skeleton> m_skeletons;
};
