#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

// The suite has one payment dialog, so both methods open that one with their "url".
class TLXLITE_EXPORT KxJSApiPaymentHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    virtual void openWithUrl(KxWebViewJSContext &context);
    virtual void openVantilUnifyPayDlg(KxWebViewJSContext &context);
};
