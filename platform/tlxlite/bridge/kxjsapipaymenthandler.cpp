#include "kxjsapipaymenthandler.h"

#include "webreply.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/core/applicationchild.h>

void KxJSApiPaymentHandler::openWithUrl(KxWebViewJSContext &context)
{
    const QString url = parseContextArgs(context, true).value("url").toString();
    if (url.isEmpty())
        return WebReply::error("url is empty").writeTo(context);

    auto *sdk = applicationChild<KAccountSdkProxy>();
    const bool canPay = sdk && !sdk->checkAndShowBlockPayDlg();
    KPayDialog *dialog = canPay ? sdk->getAccountService()->createPayDialog() : nullptr;
    if (!dialog)
        return WebReply::error("payment is not available").writeTo(context);

    dialog->setUrl(url);
    dialog->show();
    WebReply::ok().writeTo(context);
}

void KxJSApiPaymentHandler::openVantilUnifyPayDlg(KxWebViewJSContext &context)
{
    openWithUrl(context);
}
