#pragma once

#include "cloudfile/cloudmethods.h"
#include "cloudfile/taskcontexts.h"

#include <QHash>
#include <QPointer>

struct DownloadReport;

// The module's client of the cloud-drive service. The public operations are the bodies of the
// exports, and exports.h says what they promise. GUI thread only.
class KxCloudFileProxyEx : public QObject
{
    Q_OBJECT

public:
    // Never null.
    static KxCloudFileProxyEx *instance();

    explicit KxCloudFileProxyEx(QObject *parent);

    void getWorkspaceStatus(WorkspaceForbidCallback callback);
    bool isPersonalWorkspaceForbid() const { return m_personalWorkspaceForbidden; }
    void getCorpSpecialGroupId(const QString &companyId, CorpGroupCallback callback);
    QString corpSpecialGroupId() const { return m_cachedCorpSpecialGroupId; }
    QString getCloudStorageInfo(CloudStorageCallback callback);

    QString uploadFileToCloud(const QString &cloudDir, const QString &filePath,
                              const QString &fileName, CloudUploadCallback success,
                              CloudUploadCallback progress, CloudUploadCallback failure);
    void cancelUploadFileToCloud(const QString &taskId);
    QString downloadFile(const QString &fileId, const QString &downloadPath,
                         CloudDownloadCallback success, CloudDownloadCallback progress,
                         CloudDownloadCallback failure);
    void cancelTask(const QString &taskId);

    QString deleteCloudFile(const QString &cloudDir, const QString &fileId,
                            CloudDeleteCallback callback);

private slots:
    void onLoginStatusChanged();

private:
    using DownloadTable = QHash<QString, QPointer<DownloadTaskContext>>;
    using GroupStep = std::function<void(bool ok, const orvo::nimb::GroupInfo &group)>;
    using ListingStep = std::function<void(bool ok, const GetInfoListResult &listing)>;

    void init();
    static QString newId();

    // The handler runs at most once, and only while the client lives, since the receiver is its
    // child. It never runs for a call that was not accepted.
    template<typename Argument, typename Reply, typename Handler>
    void asyncCall(const CloudMethod<Argument, Reply> &method, const Argument &argument,
                   Handler handler)
    {
        if (m_receiver)
            method.send(*m_receiver, argument, std::move(handler));
    }

    // Tells the caller the outcome and forgets the task.
    template<typename State>
    void endTask(TaskContext<State> &task, bool succeeded, const State &state)
    {
        const QString taskId = task.taskId;
        task.reportOutcome(succeeded, state);
        cancelTask(taskId);
    }

    // uploads.cpp
    void startUpload(UploadTaskContext *task, const orvo::nimb::NimbIpcArg &argument);
    void pollUploadStates();
    void requestUploadState(UploadTaskContext *task);
    void onUploadState(UploadTaskContext &task, UploadFileState state);
    void failUpload(UploadTaskContext &task, const orvo::nimb::NimbIpcArg &request, int state);

    // downloads.cpp
    void onDownloadStarted(DownloadTaskContext &task, const DownloadCloudFilesExResult &reply);
    void pollDownloadStates();
    DownloadTable pickDownloadsToPoll();
    void onDownloadReport(const DownloadTable &byFileId, const DownloadReport &report);

    // deletion.cpp
    void getGroupInfoList(GroupStep step);
    void walkFolderPath(const QString &groupId, const QString &parentId, const QString &path,
                        ListingStep next);
    void getInfoList(const QString &groupId, const QString &parentId, ListingStep step);
    void removeItem(const orvo::nimb::CloudItem &item,
                    std::function<void(bool ok, qint64 code)> done);

    std::function<void()> m_uploadPollTrigger;
    std::function<void()> m_downloadPollTrigger;
    QPointer<KxNimbAsyncReceiverEx> m_receiver;
    // By task id. The tasks are children of the client.
    QHash<QString, QPointer<UploadTaskContext>> m_uploadTasks;
    DownloadTable m_downloadTasks;
    bool m_personalWorkspaceForbidden = false;
    QString m_cachedCorpSpecialGroupId;
};
