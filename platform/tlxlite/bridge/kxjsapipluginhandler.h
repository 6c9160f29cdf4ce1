#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

// No web method of this base is passed on by a safe handler or overridden, so it has none here.
class TLXLITE_EXPORT KxJSApiPluginHandler : public KxWebViewJSApiHandler
{
public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;
};
