#include "kvantilopbtnconfig.h"

#include "core/base/clientinfo.h"
#include "core/base/kcontextbinder.h"
#include "core/base/moduleinfo.h"
#include "core/base/vantilnetwork.h"
#include "kvantilaccount.h"
#include "legacy/thread/timers.h"

#include <tlxlite/apps/kappmgr.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kcoreapplication.h>

#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

namespace {

// The account announces one change in several ways; a request waits for the rest of the burst.
constexpr int kRequestDelayMs = 50;
constexpr int kSwitchPollMs = 100;

struct Button
{
    const char *key;
    OpBtn::Index pass;
    OpBtn::Index fail;
};

constexpr Button kButtons[] = {
    {"commercialBtn", OpBtn::CommercialPass, OpBtn::CommercialFail},
    {"freeUseBtn", OpBtn::FreeUsePass, OpBtn::FreeUseFail},
    {"default", OpBtn::DefaultPass, OpBtn::DefaultFail},
    {"retailPayBtn", OpBtn::RetailPayPass, OpBtn::RetailPayFail},
};

QIcon iconAt(const QString &url)
{
    const KCoreApplication *application = KCoreApplication::instance();
    KAppMgr *manager = application ? application->getAppMgr() : nullptr;
    if (url.isEmpty() || !manager)
        return {};

    const QString key = QStringLiteral("OpBtnStyle_%1").arg(QUuid::createUuid().toString());
    manager->addIconUrl(key, url);
    return manager->getIcon(key, false);
}

OpBtnStyle::Colors parseColors(const QJsonObject &style, const QString &key)
{
    const auto color = [&](const char *suffix) { return QColor(style[key + suffix].toString()); };
    return {color(""), color("_click"), color("_hover")};
}

} // namespace

HRESULT KVantilOpBtnConfig::createInstance(IKVantilOpBtnConfig **out)
{
    if (!out)
        return E_FAIL;

    *out = new KVantilOpBtnConfig;
    return S_OK;
}

KVantilOpBtnConfig::KVantilOpBtnConfig()
    : m_requestSoon(vantil::base::makeThrottledCall(
        KContextBinder(this, [this] { requestConfig(); }), kRequestDelayMs))
{
}

void KVantilOpBtnConfig::setDefaultConfig(const QJsonObject &config)
{
    m_default = parseConfig(config["new_default"].toObject());
}

void KVantilOpBtnConfig::init()
{
    followAccount();
    resetToDefault();
    QTimer::singleShot(0, this, &KVantilOpBtnConfig::onUserInfoChanged);
}

void KVantilOpBtnConfig::followAccount()
{
    IKVantilAccount *account = KVantilAccount::instance();
    if (!account)
        return;

    account->connectLoginInfoChanged(this, SLOT(onUserInfoChanged()));
    if (m_privilegeNames.isEmpty()) {
        account->connectPrivilegeInfoChanged(this, SLOT(onUserInfoChanged()));
    } else {
        account->connectPrivilegeInfoChangedWithDetail(
            this, [this] { onUserInfoChanged(); }, m_privilegeNames);
    }
}

void KVantilOpBtnConfig::onUserInfoChanged()
{
    if (isAccountSwitching())
        QTimer::singleShot(kSwitchPollMs, this, &KVantilOpBtnConfig::onUserInfoChanged);
    else
        m_requestSoon();
}

QUrl KVantilOpBtnConfig::configUrl() const
{
    // QUrlQuery would leave a "+" or a "%" in a value as it is.
    const auto encoded = [](const QString &value) { return QUrl::toPercentEncoding(value); };

    QUrl url(QStringLiteral("%1/api/mall/list_btn_config").arg(clientMallBaseUrl("client-mall")));
    url.setQuery(QUrlQuery{
        {"rmsp", encoded(buildPcClientId(currentModuleName()))},
        {"platform", "pc"},
        {"scene", encoded(m_scene)},
        {"area", "list"},
        {"resource", encoded(m_resource)},
        {"refresh", "0"},
    });
    return url;
}

void KVantilOpBtnConfig::requestConfig()
{
    const QVariantMap params{{"plgName", currentModuleName()},
                             {"plgVersion", currentModuleVersion()}};
    const KContextBinder fetched(this, [this](const QByteArray &body) {
        m_current = parseConfig(JsonHelper::convertByteArrayToQJson(body));
        emit sigBtnConfigChanged();
    });
    const KContextBinder failed(this, [this](const kvantilresnetwork::DownloadFailInfo &) {
        resetToDefault();
        emit sigBtnConfigChanged();
    });

    // Without a network object the styles stay as they are.
    std::ignore = sendVantilRequest(configUrl(), params, kvantilresnetwork::Get, fetched, failed);
}

OpBtnStyleSet KVantilOpBtnConfig::parseConfig(const QJsonObject &root)
{
    const QJsonValue buttons = root["data"]["default"];
    OpBtnStyleSet styles;
    for (const auto &[key, pass, fail] : kButtons)
        std::tie(styles[pass], styles[fail]) = parseButton(buttons[key].toObject());
    return styles;
}

std::pair<OpBtnStyle, OpBtnStyle> KVantilOpBtnConfig::parseButton(const QJsonObject &button)
{
    const QJsonValue states = button["default"];
    return {parseStyle(states["pass"].toObject()), parseStyle(states["fail"].toObject())};
}

OpBtnStyle KVantilOpBtnConfig::parseStyle(const QJsonObject &style)
{
    OpBtnStyle record;
    record.icon = iconAt(style["icon"].toString());
    record.title = style["title"].toString();
    record.payConfig = style["payconfig"].toString();
    record.skuKey = style["sku_key"].toString();
    record.button = parseColors(style, "btn_color");
    record.text = parseColors(style, "font_color");
    record.darkButton = parseColors(style, "btn_dark_color");
    record.darkText = parseColors(style, "font_dark_color");
    return record;
}
