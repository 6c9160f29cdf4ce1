#pragma once

#include <tlxlite/bridge/kxjsapieventhandler.h>

// "common.event": the suite's events, and one more for each change of the remote configuration.
class KVantilEventHandler : public KxJSApiEventHandler
{
    Q_OBJECT

public:
    using KxJSApiEventHandler::KxJSApiEventHandler;

public slots:
    // Sends the changes of "moduleGroupId" to the page function "callbackName". The first call for
    // a group counts, once the remote configuration is ready. It never replies.
    void addZelCombConfigListener(KxWebViewJSContext &context);

private slots:
    void onZelCombConfigNotify(qint64, qint64 moduleGroupId);

private:
    QList<int> m_watchedGroups;
};
