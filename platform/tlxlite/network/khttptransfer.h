#pragma once

#include <tlxlite/core/kbackgroundwork.h>
#include <tlxlite/network/records.h>

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QNetworkRequest;

struct TLXLITE_EXPORT KHttpRequest
{
    // Tells the service which plug-in is calling.
    void setCaller(const QString &name, const QString &version);

    QUrl url;
    kvantilresnetwork::RequestKind kind = kvantilresnetwork::Get;
    QVariantMap headers;
    QByteArray body;
    // When set, this file is streamed in place of the body.
    QString bodyFile;
    // When set, the response is streamed into this file, which appears only once it is whole.
    QString savePath;
    // A transfer to savePath that fails or goes with the access manager removes what it wrote,
    // unless this is set: its partial file, hidden beside savePath, is then closed and left to
    // whoever owns that folder, as a stopped one always is.
    bool leavePartialFile = false;
    // How long the transfer may stand still; 0 for the setting network/timeoutMs.
    int timeoutMs = 0;
};

struct KHttpResponse
{
    int status = 0;
    // Under lower-case names.
    QVariantMap headers;
    QByteArray body;
};

// One HTTP exchange, beneath everything in the platform that uses the network. It speaks only http
// and https, follows no redirect, and takes any status but 2xx as a failure. A response that is not
// saved to a file fails once it passes kMaxReplyInMemory (replybound.h).
class TLXLITE_EXPORT KHttpTransfer : public QObject
{
    Q_OBJECT

public:
    using SuccessHandler = std::function<void(const KHttpResponse &)>;
    using FailureHandler = std::function<void(const kvantilresnetwork::DownloadFailInfo &)>;
    using ProgressHandler = std::function<void(int percent)>;

    // Exactly one of onSuccess and onFail is called, on a later turn of the GUI thread, unless the
    // transfer is stopped first. It deletes itself after that call. Each new percentage comes
    // before it, on a turn of its own, so that no handler runs inside a signal of the reply.
    static KHttpTransfer *start(const KHttpRequest &request, SuccessHandler onSuccess,
                                FailureHandler onFail, ProgressHandler onProgress = {});

    // Aborts the reply and closes the partial file before it returns; nothing is called after. The
    // partial file, hidden beside the file to be saved, is left to whoever owns that folder: a
    // large one can take several frames to remove. The transfer deletes itself later.
    void stop();

    ~KHttpTransfer() override;

private:
    KHttpTransfer(KHttpRequest request, SuccessHandler onSuccess, FailureHandler onFail,
                  ProgressHandler onProgress);

    QString openFiles();
    QNetworkReply *createReply(const QNetworkRequest &request);
    void send();
    void receive();
    void reportProgress(qint64 done, qint64 total);
    void abort(const QString &reason);
    QString findFault();
    void finish();
    void fail(const QString &reason);
    void letGoOfPartialFile();

    int status() const;

    const KBackgroundWork m_work;
    const KHttpRequest m_request;
    SuccessHandler m_onSuccess;
    FailureHandler m_onFail;
    ProgressHandler m_onProgress;

    // The access manager, as it goes, deletes its replies ahead of its transfers.
    QPointer<QNetworkReply> m_reply;
    QTimer m_standstill;
    QFile m_source;
    QFile m_partialFile;
    QByteArray m_body;
    QString m_abortReason;
    int m_percent = -1;
};
