#pragma once

#include <tlxlite/bridge/kxjsapipluginhandler.h>

// "common.plugin": what the suite has installed.
class KVantilCommonPluginHandler : public KxJSApiPluginHandler
{
    Q_OBJECT

public:
    using KxJSApiPluginHandler::KxJSApiPluginHandler;

public slots:
    // Describes the applications of "appList", by their ids. An unknown application or scene gets
    // an empty description.
    virtual void getAppInfoList(KxWebViewJSContext &context);

    // Whether the plug-in "pluginName" is loaded or installed.
    void isPluginConfiguredOrCanUse(KxWebViewJSContext &context);
};
