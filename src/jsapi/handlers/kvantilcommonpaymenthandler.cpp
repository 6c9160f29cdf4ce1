#include "kvantilcommonpaymenthandler.h"

#include "urlcheck.h"

#include <QMetaMethod>

static bool letPageOpenDialog(QObject *page, KxWebViewJSContext &context)
{
    if (!page)
        return false;

    // QMetaObject::invokeMethod() would warn about every page that has no such method.
    const QMetaObject *type = page->metaObject();
    return type->method(type->indexOfMethod("openVantilUnifyPayDlg(KxWebViewJSContext&)"))
        .invoke(page, Q_ARG(KxWebViewJSContext &, context));
}

void KVantilCommonPaymentHandler::openVantilUnifyPayDlg(KxWebViewJSContext &context)
{
    if (hasPermittedUrl(parseContextArgs(context, true)) && !letPageOpenDialog(jsObject(), context))
        KxJSApiPaymentHandler::openVantilUnifyPayDlg(context);
}
