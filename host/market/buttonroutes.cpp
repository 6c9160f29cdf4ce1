#include "localmarket.h"
#include "routes.h"

#include <QBuffer>
#include <QImage>

namespace {

constexpr char kIconPath[] = "/icons/button";

struct Button
{
    const char *key;
    const char *passTitle;
    const char *failTitle;
    QRgb color;
};

constexpr Button kButtons[] = {
    {"freeUseBtn", "Use for free", "Sign in to use", 0x1f8a4c},
    {"default", "Use now", "Become a member", 0x1f62d0},
    {"commercialBtn", "Use commercially", "Get a licence", 0x8a4cc8},
    {"retailPayBtn", "Purchased", "Buy", 0xc8551f},
};

void addColors(QJsonObject &style, const QString &key, const QColor &color)
{
    style[key] = color.name();
    style[key + "_click"] = color.darker(120).name();
    style[key + "_hover"] = color.lighter(110).name();
}

QJsonObject styleOf(const Button &button, const char *title, const QString &iconUrl)
{
    QJsonObject style{{"icon", iconUrl}, {"title", title}, {"sku_key", button.key}};
    addColors(style, "btn_color", button.color);
    addColors(style, "font_color", Qt::white);
    addColors(style, "btn_dark_color", QColor(button.color).lighter());
    addColors(style, "font_dark_color", Qt::black);
    return style;
}

MarketResponse listButtons(const QString &iconUrl)
{
    QJsonObject buttons;
    for (const Button &button : kButtons) {
        const QJsonObject states{{"pass", styleOf(button, button.passTitle, iconUrl)},
                                 {"fail", styleOf(button, button.failTitle, iconUrl)}};
        buttons[button.key] = QJsonObject{{"default", states}};
    }
    return MarketResponse::ofJson({{"result", "ok"}, {"data", QJsonObject{{"default", buttons}}}});
}

MarketResponse drawIcon(const MarketRequest &)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QBuffer png;
    image.save(&png, "PNG");
    return MarketResponse::ofBytes(png.data());
}

} // namespace

void addButtonRoutes(LocalMarket &market)
{
    market.addRoute(
        "GET", "/proxy/client-mall/api/mall/list_btn_config",
        [&market](const MarketRequest &) { return listButtons(market.url() + kIconPath); });
    market.addRoute("GET", kIconPath, drawIcon);
}
