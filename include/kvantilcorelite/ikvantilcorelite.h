#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QVariant>

#include <windows.h>

class IKVantilAccount;
class IKVantilCorvan;
class IKVantilOpBtnConfig;
class IKVantilResourceHandler;
class IKVantilShellThemeStyleHelper;
class IKVantilWebPagePerfHelper;
class KxWebViewAsynJSObject;
class KxWebViewJSApiHandler;
class QObject;
class QWidget;

// The module's services for one host application, from the export GetIKVantilCoreLite.
//
// Call it on the GUI thread. It, and every object it hands out but does not give away, ends when
// the application emits aboutToQuit. Hosts call the operations by position: never reorder them.
//
// The object behind it is a QObject, whose meta-object offers broadcasts to every process that has
// loaded the module, the sender's included:
//
//     RegisterBroadcastMessageHandler(QString action, QObject *handler)
//     UnregisterBroadcastMessageHandler(QString action, QObject *handler)
//     BroadcastMessage(QString action, QVariantMap data)
//
// A handler is held weakly and has an invokable onGlobalBroadcastMessage(QVariantMap data). Of the
// applications in one process, only the first to register a handler receives anything.
class IKVantilCoreLite
{
public:
    virtual ~IKVantilCoreLite() = default;

    // Remote configuration. Until it is ready, the answers are an empty object or the default.
    virtual QJsonObject getZelCombConfigEx(int id, int moduleId) = 0;
    virtual QJsonObject getZelCombConfig(int moduleId) = 0;
    virtual QVariant getZelCombConfigValue(int moduleId, const QString &key,
                                           const QVariant &defaultValue) = 0;
    // The member is a SLOT() that takes (qint64, qint64 moduleId).
    virtual void addZelCombConfigWatch(int moduleId, QObject *receiver, const QString &member) = 0;
    virtual bool isZelCombReady() = 0;

    // The parent owns the page. Null when the skeleton configuration file is missing.
    virtual QWidget *createSkeletonLoadingPage(QWidget *parent, const QString &skeletonKey) = 0;

    // Appends the name of each entry that it has extracted to extracted, which may be null. An
    // archive whose entries share their data, or keep their sizes in zip64 fields only (as
    // `zip -fz` writes them), is refused before anything is written. Entries after the first that
    // cannot be read do not count: the work ends there, and those before it stay.
    virtual bool unzipFile(const QString &zipPath, const QString &destDir,
                           QStringList *extracted) = 0;

    // The three pointers go to the dialog unread. Options: "width", "height" and "bModal".
    virtual void showUnifyPayDlg(const QString &url, void *arg2, void *arg3, void *arg4,
                                 const QVariantMap &options) = 0;

    // A new handler for a bridge namespace, owned by the parent. Null for an unknown name.
    virtual KxWebViewJSApiHandler *getJsApiHandler(const QString &name, QObject *parent,
                                                   KxWebViewAsynJSObject *jsObject) = 0;

    // The caller holds the new object's one reference.
    virtual HRESULT createOpBtnConfig(IKVantilOpBtnConfig **out) = 0;

    virtual IKVantilWebPagePerfHelper *getWebPagePerfHelper() = 0;
    virtual IKVantilCorvan *getCorvan() = 0;
    virtual IKVantilAccount *getAccount() = 0;

    // A dialog, not yet shown, that deletes itself when it is closed.
    virtual QWidget *createFontLicenseWidget(QWidget *parent, const QString &resType) = 0;

    virtual QStringList getResourceHandlerTypes() = 0;
    // The one shared handler of a resource type, which outlasts the quit. Null for an unknown type.
    virtual IKVantilResourceHandler *createResourceHandler(const QString &type) = 0;

    virtual IKVantilShellThemeStyleHelper *getShellThemeStyleHelper() = 0;
};
