#pragma once

#include <tlxlite/bridge/kxjsapipaymenthandler.h>

// "common.payment".
class KVantilCommonPaymentHandler : public KxJSApiPaymentHandler
{
    Q_OBJECT

public:
    using KxJSApiPaymentHandler::KxJSApiPaymentHandler;

public slots:
    // For a permitted "url" only. A page object with an invokable method of this name and
    // signature opens the dialog itself.
    void openVantilUnifyPayDlg(KxWebViewJSContext &context) override;
};
