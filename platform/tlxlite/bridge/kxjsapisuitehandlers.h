#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

#include <QUuid>

// The handlers that read or write one thing of the suite, and answer at once.

class TLXLITE_EXPORT KxJSApiDataReportHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // Posts "eventName" with "fields" to the data collection.
    virtual void dataWarehouseSend(KxWebViewJSContext &context);
};

class TLXLITE_EXPORT KxJSApiProfileHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // The same for as long as the page is open.
    virtual void getBrowserTraceId(KxWebViewJSContext &context);

private:
    const QUuid m_traceId = QUuid::createUuid();
};

class TLXLITE_EXPORT KxJSApiSkinHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // The "skinName".
    void getSkinHintConfig(KxWebViewJSContext &context);
    // The colours of "tokens" as #rrggbbaa, without those that the skin does not have.
    void getSkinColorConfig(KxWebViewJSContext &context);
};

class TLXLITE_EXPORT KxJSApiVorazavavoHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // The host's "appName" and "version".
    virtual void getAppInfo(KxWebViewJSContext &context);
};

class TLXLITE_EXPORT KxJSApiWebviewHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // Takes "text".
    virtual void setClipboardData(KxWebViewJSContext &context);
    virtual void getClipboardData(KxWebViewJSContext &context);
};
