/*
 * Lays a close button over a loading skeleton by stacking two full-size widgets, and registers the
 * file that describes the skeletons. Registration has to come before a page is built, since the
 * skeleton's rows read their parameters in their constructors.
 */
#include "kvantilloadingpagewidget.h"

#include "kvantilspliteventwidget.h"
#include "kvantilsplitskeletonwidget.h"
#include "widgets/widgethelpers.h"

#include <tlxlite/widgets/klitevantilwaitingpathmgr.h>
#include <zorn/pluginconfig.h>

#include <QFile>
#include <QStackedLayout>

KVantilLoadingPageWidget::KVantilLoadingPageWidget(QWidget *parent, const QString &skeletonKey)
    : QWidget(parent)
{
    setSpyName(this);
    buildPage(skeletonKey);
}

void KVantilLoadingPageWidget::buildPage(const QString &skeletonKey)
{
    auto *skeleton = new KVantilSplitSkeletonWidget(this, skeletonKey);
    auto *overlay = new KVantilSplitEventWidget(this);

    auto *layout = new QStackedLayout(this);
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->setContentsMargins({});
    layout->addWidget(skeleton);
    layout->addWidget(overlay);
    // The layout raises its current widget, which is the one added first. Without this line the
    // skeleton would cover the button.
    skeleton->stackUnder(overlay);

    if (parentWidget())
        connect(overlay, &KVantilSplitEventWidget::closeClicked, parentWidget(), &QWidget::close);
}

bool registerSkeletonConfig()
{
    static bool registered = false;
    // Set after the file was found, so a missing file is looked for again at the next call.
    if (registered)
        return true;

    const QString path = kpluginconfig::getPluginPath("kvantilcore", {}) + "/kuip/skeletoncfg.kui";
    if (!QFile::exists(path))
        return false;

    if (auto *registry = KLiteVantilWaitingPathMgr::instance())
        registry->registerConfigFile(path);
    registered = true;
    return true;
}
