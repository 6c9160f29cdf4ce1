#pragma once

#include <kvantilcorelite/ikvantilcorelite.h>

#include <QMap>
#include <QObject>
#include <QPointer>

// The module's root object, one for each host application.
class KVantilCoreLiteMgr : public QObject, public IKVantilCoreLite
{
    Q_OBJECT

public:
    // Null once the application has begun to quit.
    static KVantilCoreLiteMgr *instance();

    QJsonObject getZelCombConfigEx(int id, int moduleId) override;
    QJsonObject getZelCombConfig(int moduleId) override;
    QVariant getZelCombConfigValue(int moduleId, const QString &key,
                                   const QVariant &defaultValue) override;
    void addZelCombConfigWatch(int moduleId, QObject *receiver, const QString &member) override;
    bool isZelCombReady() override;
    QWidget *createSkeletonLoadingPage(QWidget *parent, const QString &skeletonKey) override;
    bool unzipFile(const QString &zipPath, const QString &destDir, QStringList *extracted) override;
    void showUnifyPayDlg(const QString &url, void *arg2, void *arg3, void *arg4,
                         const QVariantMap &options) override;
    KxWebViewJSApiHandler *getJsApiHandler(const QString &name, QObject *parent,
                                           KxWebViewAsynJSObject *jsObject) override;
    HRESULT createOpBtnConfig(IKVantilOpBtnConfig **out) override;
    IKVantilWebPagePerfHelper *getWebPagePerfHelper() override;
    IKVantilCorvan *getCorvan() override;
    IKVantilAccount *getAccount() override;
    QWidget *createFontLicenseWidget(QWidget *parent, const QString &resType) override;
    QStringList getResourceHandlerTypes() override;
    IKVantilResourceHandler *createResourceHandler(const QString &type) override;
    IKVantilShellThemeStyleHelper *getShellThemeStyleHelper() override;

    // Other modules call these by name; ikvantilcorelite.h describes them.
    Q_INVOKABLE void RegisterBroadcastMessageHandler(const QString &action, QObject *handler);
    Q_INVOKABLE void UnregisterBroadcastMessageHandler(const QString &action, QObject *handler);
    Q_INVOKABLE void BroadcastMessage(const QString &action, const QVariantMap &data);

private slots:
    void threadRunnerNotify(const QVariantMap &notification);

private:
    // By action, in the order of their registration.
    QMap<QString, QList<QPointer<QObject>>> m_handlers;
};
