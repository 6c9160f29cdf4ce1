#pragma once

#include "cloudfile/kxnimbasyncreceiverex.h"
#include "cloudfile/sharelinkreply.h"

#include <kvantilcorelite/cloudfile.h>

#include <QPointer>

#include <optional>

// Makes sure that a cloud file has a share link, through a chain of calls to the cloud-drive
// service. Callers who ask for a file while its chain runs get that chain's answer. GUI thread
// only.
class KCloudFileShareLinkMgr : public QObject
{
    Q_OBJECT

public:
    // What a file's chain has learnt so far.
    struct ShareState
    {
        // The first failure of the two calls that run side by side.
        bool hasError = false;
        QString errorText;

        bool isSecure = false;
        bool collaborationOn = false;
        bool hasClink = false;
        QString fileId;
        QString groupId;
        QString corpId;
        QString sid;
        QString linkUrl;
        QString range = "anyone";
        QString permission = "write";
        QString status = "open";
        QString companyName;
        quint32 rangeId = 2;
    };

    // Never null.
    static KCloudFileShareLinkMgr *instance();

    explicit KCloudFileShareLinkMgr(QObject *parent);

    void openShareLink(const QString &fileId, const QString &groupId, ShareLinkCallback callback);

private:
    // A step of one file's chain.
    struct Step
    {
        void log(const QString &text) const;
        void logReply(const QString &text) const;

        QString name;
        QString fileId;
    };

    using Arguments = QMap<QString, QString>;
    using ReplyHandler = std::function<void(const ShareLinkReply &)>;
    // Returns the text of the failure, if the reply is one.
    using RangeInfoReader = std::optional<QString> (*)(const ShareLinkReply &, ShareState &);
    enum class MissingReceiver { Log, KeepQuiet };

    static void writeLog(const QString &function, const QString &text);

    ShareState &shareState(const QString &fileId) { return m_states[fileId]; }
    void callbackAndClear(const QString &fileId, bool ok, const QString &errorText);
    void fail(const Step &step, const QString &errorText);

    // The handler runs on a later turn, also for a call that was not accepted.
    void asyncCall(const QString &method, const Arguments &arguments, ReplyHandler handler);

    // False when the step cannot send, which has ended the chain.
    bool beginStep(const Step &step, MissingReceiver missing = MissingReceiver::Log);
    // The handler runs for a reply that has arrived. Anything else ends the chain.
    void request(const Step &step, const QString &method, const Arguments &arguments,
                 ReplyHandler handler);

    // sharelinksteps.cpp, in the order of the chain
    void stepVerifyInfo(const QString &fileId);
    void stepGetFileInfo(const QString &fileId);
    void stepGetFileRangeInfo(const QString &fileId);
    void readRangeInfo(const Step &step, const ShareLinkReply &reply, RangeInfoReader read);
    void onFileRangeInfo(const QString &fileId);
    void stepOpenFileShare(const QString &fileId);
    void stepBeforeSetCoopRange(const QString &fileId);
    void stepGetCommpanyCoopRange(const QString &fileId);
    void stepSetCommpanyCoopRange(const QString &fileId);
    void stepSetCommonCoopRange(const QString &fileId);
    void onLinkSet(const Step &step, const ShareLinkReply &reply, const QString &linkKey);

    // By file id, from the call that starts a chain until its answer.
    QMap<QString, ShareState> m_states;
    QMap<QString, QList<ShareLinkCallback>> m_waitingCallbacks;
    QPointer<KxNimbAsyncReceiverEx> m_receiver;
};
