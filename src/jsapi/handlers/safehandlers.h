#pragma once

#include "kvantilcommonpaymenthandler.h"
#include "kxvantiljsapiaccounthandler.h"
#include "urlcheck.h"

#include <tlxlite/bridge/kxjsapieventhandler.h>
#include <tlxlite/bridge/kxjsapinetworkhandler.h>
#include <tlxlite/bridge/kxjsapisuitehandlers.h>

// The namespaces "common.safe.*". The slots in this file are all that a page can reach through
// them.

// Owns a full handler in place of deriving from it, and so inherits none of its web methods.
template<typename Inner>
class KVantilSafeHandler : public KxWebViewJSApiHandler
{
public:
    KVantilSafeHandler(QObject *parent, KxWebViewAsynJSObject *jsObject)
        : KxWebViewJSApiHandler(parent, jsObject)
        , m_inner(new Inner(this, jsObject))
    {
    }

protected:
    Inner *const m_inner;
};

class KVantilSafeCommonAccountHandler : public KVantilSafeHandler<KxVantilJSApiAccountHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void login(KxWebViewJSContext &context) { m_inner->login(context); }
    virtual void logout(KxWebViewJSContext &context) { m_inner->logout(context); }
    virtual void checkLoginState(KxWebViewJSContext &context) { m_inner->checkLoginState(context); }
    virtual void getUserInfo(KxWebViewJSContext &context) { m_inner->getUserInfo(context); }
    virtual void showAccountListDlg(KxWebViewJSContext &context)
    {
        m_inner->showAccountListDlg(context);
    }
    virtual void getMerchandises(KxWebViewJSContext &context) { m_inner->getMerchandises(context); }
};

class KVantilSafeCommonEventHandler : public KVantilSafeHandler<KxJSApiEventHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void addEventListener(KxWebViewJSContext &context)
    {
        m_inner->addEventListener(context);
    }
    virtual void removeEventListener(KxWebViewJSContext &context)
    {
        m_inner->removeEventListener(context);
    }
    virtual void removeEventListenerByCallbackName(KxWebViewJSContext &context)
    {
        m_inner->removeEventListenerByCallbackName(context);
    }
    virtual void broadcastEvent(KxWebViewJSContext &context) { m_inner->broadcastEvent(context); }

public:
    virtual void broadcastEventToCurrentWebview(const QString &eventName, const QString &text)
    {
        m_inner->broadcastEventToCurrentWebview(eventName, text);
    }
};

class KVantilSafeCommonNetWorkHandler : public KVantilSafeHandler<KxJSApiNetworkHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void httpRequest(KxWebViewJSContext &context)
    {
        if (hasPermittedUrl(parseContextArgs(context, true)))
            m_inner->httpRequest(context);
    }
};

class KVantilSafeCommonPaymentHandler : public KVantilSafeHandler<KVantilCommonPaymentHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void openWithUrl(KxWebViewJSContext &context)
    {
        if (hasPermittedUrl(parseContextArgs(context, true)))
            m_inner->openWithUrl(context);
    }
    virtual void openVantilUnifyPayDlg(KxWebViewJSContext &context)
    {
        m_inner->openVantilUnifyPayDlg(context);
    }
};

class KVantilSafeCommonProfileHandler : public KVantilSafeHandler<KxJSApiProfileHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void getBrowserTraceId(KxWebViewJSContext &context)
    {
        m_inner->getBrowserTraceId(context);
    }
};

class KVantilSafeCommonReportHandler : public KVantilSafeHandler<KxJSApiDataReportHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void dataWarehouseSend(KxWebViewJSContext &context)
    {
        m_inner->dataWarehouseSend(context);
    }
};

class KVantilSafeCommonSkinHandler : public KVantilSafeHandler<KxJSApiSkinHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    void getSkinHintConfig(KxWebViewJSContext &context) { m_inner->getSkinHintConfig(context); }
    void getSkinColorConfig(KxWebViewJSContext &context) { m_inner->getSkinColorConfig(context); }
};

class KVantilSafeCommonVorazavavoHandler : public KVantilSafeHandler<KxJSApiVorazavavoHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void getAppInfo(KxWebViewJSContext &context) { m_inner->getAppInfo(context); }
};

class KVantilSafeCommonWebviewHandler : public KVantilSafeHandler<KxJSApiWebviewHandler>
{
    Q_OBJECT

public:
    using KVantilSafeHandler::KVantilSafeHandler;

public slots:
    virtual void setClipboardData(KxWebViewJSContext &context)
    {
        m_inner->setClipboardData(context);
    }
    virtual void getClipboardData(KxWebViewJSContext &context)
    {
        m_inner->getClipboardData(context);
    }
};
