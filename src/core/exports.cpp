#include <kvantilcorelite/exports.h>

#include "core/kvantilcorelitemgr.h"
#include "core/resourcedownload.h"
#include "widgets/calendar/kvantilcalendarwidget.h"

IKVantilCoreLite *GetIKVantilCoreLite()
{
    return KVantilCoreLiteMgr::instance();
}

void DownloadResource(const QString &resourceId, const int &kind, const QVariantMap &params,
                      const vantil::download::SuccessCallback &onSuccess,
                      const vantil::download::FailureCallback &onFail)
{
    const auto ignore = [](const QString &, const auto &) {};
    vantil::download::start(resourceId, kind, params, onSuccess ? onSuccess : ignore,
                            onFail ? onFail : ignore);
}

QWidget *CreateVantilCalendarRightPanel(QWidget *parent)
{
    return parent ? new KVantilCalendarWidget(parent) : nullptr;
}
