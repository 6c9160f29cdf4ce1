#include "kxjsapisuitehandlers.h"

#include "webreply.h"

#include <tlxlite/core/kdcinfoc.h>
#include <tlxlite/theme/kdrawhelper.h>
#include <zorn/product.h>

#include <QClipboard>
#include <QGuiApplication>

void KxJSApiDataReportHandler::dataWarehouseSend(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString eventName = args.value("eventName").toString();
    if (eventName.isEmpty())
        return WebReply::error("eventName is empty").writeTo(context);

    QHash<QString, QString> fields;
    const QVariantMap values = args.value("fields").toMap();
    for (auto value = values.begin(); value != values.end(); ++value)
        fields.insert(value.key(), value->toString());

    KDcInfoC::instance()->postGeneralEvent(eventName, fields, 0, 0, 1, true);
    WebReply::ok().writeTo(context);
}

void KxJSApiProfileHandler::getBrowserTraceId(KxWebViewJSContext &context)
{
    WebReply::ok(m_traceId.toString(QUuid::Id128)).writeTo(context);
}

void KxJSApiSkinHandler::getSkinHintConfig(KxWebViewJSContext &context)
{
    WebReply::ok(QVariantMap{{"skinName", KDrawHelper::getCurrentSkinNameFromTheme()}})
        .writeTo(context);
}

void KxJSApiSkinHandler::getSkinColorConfig(KxWebViewJSContext &context)
{
    QVariantMap colors;
    const QStringList tokens = parseContextArgs(context, true).value("tokens").toStringList();
    for (const QString &token : tokens) {
        const QColor color = KDrawHelper::getColorFromTheme("CommonThemePalette", token, {}, true);
        if (color.isValid())
            colors.insert(token, color.name() + QString::asprintf("%02x", color.alpha()));
    }
    WebReply::ok(colors).writeTo(context);
}

void KxJSApiVorazavavoHandler::getAppInfo(KxWebViewJSContext &context)
{
    WebReply::ok(QVariantMap{{"appName", zorn::appName()}, {"version", zorn::info::version()}})
        .writeTo(context);
}

void KxJSApiWebviewHandler::setClipboardData(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (!args.contains("text"))
        return WebReply::error("text is missing").writeTo(context);

    QGuiApplication::clipboard()->setText(args.value("text").toString());
    WebReply::ok().writeTo(context);
}

void KxJSApiWebviewHandler::getClipboardData(KxWebViewJSContext &context)
{
    WebReply::ok(QGuiApplication::clipboard()->text()).writeTo(context);
}
