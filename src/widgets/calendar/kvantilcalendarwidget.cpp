#include "kvantilcalendarwidget.h"

#include "account/kvantilaccount.h"
#include "core/base/clientinfo.h"
#include "core/base/kcontextbinder.h"
#include "core/base/logging.h"
#include "core/base/moduleinfo.h"
#include "core/base/suiteservices.h"
#include "core/base/theme.h"
#include "core/base/vantilnetwork.h"
#include "kvantilcalendardelegate.h"
#include "kvantilcalendarmodel.h"
#include "kvantilcalendarview.h"
#include "widgets/widgethelpers.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/bridge/kvantilweb2tonativebroadcastmgr.h>
#include <tlxlite/core/kdcinfoc.h>
#include <tlxlite/theme/kdrawhelper.h>
#include <tlxlite/widgets/kseparatorline.h>
#include <zorn/settings.h>

#include <QDateTime>
#include <QUrlQuery>
#include <QVBoxLayout>

using vantil::web2::KVantilWeb2ToNativeBroadcastMgr;

namespace {

constexpr int kEventLimit = 3;
constexpr qint64 kRefreshIntervalMs = 5 * 60 * 1000;
constexpr char kDesktopPlatform[] = "8";
constexpr char kRefreshEvent[] = "onRefreshSubscription";
constexpr char kSubscriptionPackage[] = "kwebcalendarsubscribe";

bool readEnableFeatureRec()
{
    zorn::KPluginsSettings settings(QSettings::UserScope);
    settings.beginGroup("kstartpage");
    settings.beginGroup("rightAppInfo");
    return settings.value("enableFeatureRec", zorn::kcmc::support("StartPageFeatureRecommend"))
        .toBool();
}

bool hasSdkUserId()
{
    KAccountSdkProxy *sdk = accountSdk();
    const IAccount *account = sdk ? sdk->getAccount({}) : nullptr;
    return account && account->userId().toULongLong() != 0;
}

QUrl eventListUrl(const QString &clientId)
{
    QUrl url(clientMallBaseUrl(kMarketDomain) + "/user/calendar/v1/event_list");
    url.setQuery(QUrlQuery{{"rmsp", clientId}});
    return url;
}

QVariantMap eventListOptions(const QString &clientId)
{
    const QVariantMap form{
        {"rmsp", clientId},
        {"limit", QString::number(kEventLimit)},
        {"hdid", KDcInfoCDetail::getHdid()},
        {"platform", kDesktopPlatform},
    };
    return {{"data", form}, {"bRawData", false}};
}

} // namespace

KVantilCalendarWidget::KVantilCalendarWidget(QWidget *parent)
    : KLiteWidget(parent)
{
    setSpyName(this);
    registerSkinSubPackage(currentModuleName(), currentModuleDir() + "/mui/default/theme", {});
    initUi();
}

KVantilCalendarWidget::~KVantilCalendarWidget()
{
    if (auto *broadcasts = KVantilWeb2ToNativeBroadcastMgr::getInstance())
        broadcasts->removeWeb2ToNativeEvent(kRefreshEvent, this);
}

QSize KVantilCalendarWidget::sizeHint() const
{
    return m_view->sizeHint();
}

void KVantilCalendarWidget::onRefreshSubscription(const QString &event, const QVariant &)
{
    if (event == kRefreshEvent)
        refresh();
}

void KVantilCalendarWidget::onUpdateSubscription()
{
    refresh();
}

void KVantilCalendarWidget::onShowWidget()
{
    if (m_model->rowCount() == 0 || (m_enableFeatureRec && !hasSdkUserId())) {
        setVisible(false);
        return;
    }

    m_view->setFixedHeight(m_view->sizeHint().height());
    setVisible(true);
    for (const KVantilCalendarInfo &row : qAsConst(m_rows)) {
        if (!row.isHeader)
            reportRow(row, "vantil_calendar_display");
    }
}

void KVantilCalendarWidget::onRequestSubscription(bool force)
{
    if (force || QDateTime::currentMSecsSinceEpoch() - m_lastRequestTime > kRefreshIntervalMs)
        refresh();
}

void KVantilCalendarWidget::onLoginStatusChanged()
{
    refresh();
}

void KVantilCalendarWidget::showEvent(QShowEvent *event)
{
    if (!std::exchange(m_initialised, true))
        initPanel();
    KLiteWidget::showEvent(event);
}

void KVantilCalendarWidget::initUi()
{
    m_view = new KVantilCalendarView(this);
    m_model = new KVantilCalendarModel(m_view);
    auto *delegate = new KVantilCalendarDelegate(m_view);
    m_view->setModel(m_model);
    m_view->setItemDelegate(delegate);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, delegate,
            &KVantilCalendarDelegate::forgetLinkRects);
    connect(m_model, &KVantilCalendarModel::dataSourceChanged, this,
            &KVantilCalendarWidget::onShowWidget);

    auto *separator = new KSeparatorLine(Qt::Horizontal, this);
    separator->setLineWidth(scaled(1));
    separator->setProperty(KDrawHelper::ObjectThemeClassName, "KSeparatorLine-Light");

    auto *separatorLayout = new QVBoxLayout;
    separatorLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 12, 8, 12));
    separatorLayout->addWidget(separator);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 0, 12, 0));
    layout->addLayout(separatorLayout);
    layout->addWidget(m_view);
}

void KVantilCalendarWidget::initPanel()
{
    if (auto *broadcasts = KVantilWeb2ToNativeBroadcastMgr::getInstance())
        broadcasts->registerWeb2ToNativeEvent(kRefreshEvent, this);
    if (IKVantilAccount *account = KVantilAccount::instance())
        account->connectLoginInfoChanged(this, SLOT(onLoginStatusChanged()));
    refresh();

    IKVantilNetWork *network = getVantilNetWork();
    if (!network)
        return;

    const auto logStatus = [](bool isReady) {
        logInfo(kPluginName,
                QStringLiteral("%1 download status: %2").arg(kSubscriptionPackage).arg(isReady));
    };
    network->queryFlag(kSubscriptionPackage, KContextBinder(this, logStatus), {});
    m_enableFeatureRec = readEnableFeatureRec();
}

void KVantilCalendarWidget::refresh()
{
    // An answer that is still on its way may be for another account.
    m_request.reset();

    if (isUserLoggedIn())
        requestEventList();
    else if (!isAccountSwitching())
        clearEventList();
}

void KVantilCalendarWidget::requestEventList()
{
    m_lastRequestTime = QDateTime::currentMSecsSinceEpoch();
    m_request = std::make_unique<QObject>();

    const auto answered = [this](const QByteArray &body) { parseEventList(body); };
    const auto failed = [this](const kvantilresnetwork::DownloadFailInfo &info) {
        clearEventList();
        logInfo(kPluginName, downloadFailInfoToString(info));
    };
    const QString clientId = buildPcClientId(kPluginName);
    if (!sendVantilRequest(eventListUrl(clientId), eventListOptions(clientId),
                           kvantilresnetwork::Post, KContextBinder(m_request.get(), answered),
                           KContextBinder(m_request.get(), failed))) {
        clearEventList();
    }
}

void KVantilCalendarWidget::parseEventList(const QByteArray &body)
{
    m_rows = readCalendarRows(body, kEventLimit);
    m_model->setEventList(m_rows);
}

void KVantilCalendarWidget::clearEventList()
{
    m_rows.clear();
    m_model->setEventList(m_rows);
}
