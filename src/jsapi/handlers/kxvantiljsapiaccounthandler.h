#pragma once

#include <tlxlite/bridge/kxjsapiaccounthandler.h>

// "common.account": the suite's handler, with a page's sign-ins and sign-outs reported like the
// module's own.
class KxVantilJSApiAccountHandler : public KxJSApiAccountHandler
{
    Q_OBJECT

public:
    using KxJSApiAccountHandler::KxJSApiAccountHandler;

public slots:
    void login(KxWebViewJSContext &context) override;
    void logout(KxWebViewJSContext &context) override;
};
