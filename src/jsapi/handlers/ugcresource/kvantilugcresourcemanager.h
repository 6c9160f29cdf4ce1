#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class KVantilUgcResourceHandlerImpl;
class KxWebViewJSContext;

// Passes each call of a user-resource export to the handler of the calling page. GUI thread only.
class KVantilUgcResourceManager : public QObject
{
    Q_OBJECT

public:
    // Never null. Once the application has begun to quit it is a new one, without handlers.
    static KVantilUgcResourceManager *instance();

    using QObject::QObject;

    void uploadUgcResource(QObject *page, KxWebViewJSContext &context);
    void insertUgcResource(QObject *page, KxWebViewJSContext &context);
    void deleteUgcResource(QObject *page, KxWebViewJSContext &context);
    void cancelUgcTask(QObject *page, KxWebViewJSContext &context);
    void cancelAllUploadTasks(QObject *page, KxWebViewJSContext &context);
    void getCloudSpaceInfo(QObject *page, KxWebViewJSContext &context);
    void isPersonalWorkspaceForbid(QObject *page, KxWebViewJSContext &context);

    // Made by the page's first call, and only once: null if it has been deleted since.
    KVantilUgcResourceHandlerImpl *getHandler(QObject *page);

private:
    using WebMethod = void (KVantilUgcResourceHandlerImpl::*)(KxWebViewJSContext &);

    void dispatch(WebMethod method, QObject *page, KxWebViewJSContext &context);

    QMap<const QObject *, QPointer<KVantilUgcResourceHandlerImpl>> m_handlers;
};
