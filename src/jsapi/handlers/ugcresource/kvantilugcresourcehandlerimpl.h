#pragma once

#include "ugcservice/kugcresourceinfo.h"

#include <tlxlite/bridge/kxcommonjsapi.h>

#include <QHash>
#include <QPointer>

#include <memory>

class KUgcServiceTask;
class KVantilResourceUgcService;
class KxCloudFileProxyExLib;

// The user-resource methods of one web page. Its uploads run one at a time, in order; inserts and
// deletions run at once. When the page closes the work goes on unheard, and the handler deletes
// itself after the last of it.
class KVantilUgcResourceHandlerImpl : public QObject
{
    Q_OBJECT

public:
    // Only a page that is a KxCommonJsApi hears more than the synchronous replies. It may be null.
    KVantilUgcResourceHandlerImpl(QObject *page, QObject *parent);

    // Hands a downloaded resource to the page, which puts it into the document.
    virtual void applyUgcResource(const KUgcResourceInfo &info);

public slots:
    void uploadUgcResource(KxWebViewJSContext &context);
    void insertUgcResource(KxWebViewJSContext &context);
    void deleteUgcResource(KxWebViewJSContext &context);
    void cancelUgcTask(KxWebViewJSContext &context);
    void cancelAllUploadTasks(KxWebViewJSContext &context);
    void getCloudSpaceInfo(KxWebViewJSContext &context);
    void isPersonalWorkspaceForbid(KxWebViewJSContext &context);

private:
    struct ParsedResInfo
    {
        QPointer<KVantilResourceUgcService> service;
        QPointer<KxCloudFileProxyExLib> cloud;
        KUgcResourceInfo info;
        // When it is false, the reply has been written.
        bool ok = false;
    };

    // The handler lives while one of these is held: by the page, a task, or an upload that has yet
    // to become one.
    using Lease = std::shared_ptr<void>;

    KVantilResourceUgcService *service();
    ParsedResInfo parseResInfo(KxWebViewJSContext &context);
    // The same, for a resource that has to be in the cloud drive already.
    ParsedResInfo parseStoredResInfo(KxWebViewJSContext &context);

    KxCommonJsApi *page() const;
    void publishToCallback(const QString &functionName, const QString &jsonText);
    void publish(const QString &functionName, const QVariantMap &data);
    void publishPageError(vantil::FunctionError error, const QString &message);

    void stayAliveFor(KUgcServiceTask *task);
    // Returns the id by which the page knows the task.
    QString registerTask(KUgcServiceTask *task);

    // In ugcupload.cpp.
    bool chooseFile(KUgcResourceInfo &info);
    QString queueUpload(KUgcServiceTask *task);
    void appendToChain(KUgcServiceTask *task);

    const QPointer<QObject> m_page;
    Lease m_pageLease;
    const Lease::weak_type m_lease;

    QPointer<KVantilResourceUgcService> m_service;
    // Uploads and inserts, by their ids.
    QHash<QString, QPointer<KUgcServiceTask>> m_tasks;
    QPointer<KUgcServiceTask> m_chainHead;
    QPointer<KUgcServiceTask> m_lastQueued;
};
