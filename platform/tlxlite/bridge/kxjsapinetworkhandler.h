#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

class TLXLITE_EXPORT KxJSApiNetworkHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // Takes "url", "method", "headers" and "body". The callback gets the response's "status" and
    // "body", or an error when there is no whole response.
    virtual void httpRequest(KxWebViewJSContext &context);
};
