#pragma once

#include <kvantilcorelite/cloudfile.h>

#include <QHash>
#include <QObject>

// Reaches the cloud-drive exports as another program would: by loading the module's file and
// resolving them by name. The constructor makes the only attempt. When it has failed, the answers
// are empty or false, and callbacks are dropped uncalled. GUI thread only.
class KxCloudFileProxyExLib : public QObject
{
    Q_OBJECT

public:
    explicit KxCloudFileProxyExLib(QObject *parent = nullptr);

    virtual bool load(QString &errorDesc, QString &errorCode);

    // As the exports of the same names.
    QString corpSpecialGroupId() const;
    QString getCloudStorageInfo(CloudStorageCallback callback) const;
    void getPersonalWorkspaceForbid(WorkspaceForbidCallback callback) const;
    bool isPersonalWorkspaceForbid() const;

    // The local folder that the current user's drive is synced to; empty when there is none.
    static QString syncFileRoot();

private:
    void tryInit();

    // Null when the export was not resolved.
    template<typename Function>
    Function *entryPoint(const char *name) const
    {
        return reinterpret_cast<Function *>(m_entryPoints.value(name));
    }

    QHash<QByteArray, QFunctionPointer> m_entryPoints;
};
