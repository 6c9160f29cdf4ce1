#include "khttptransfer.h"

#include "kfileuploadreply.h"
#include "replybound.h"

#include <tlxlite/core/applicationchild.h>
#include <zorn/settings.h>

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUuid>

#include <cstdio>
#include <utility>

using namespace kvantilresnetwork;

namespace {

constexpr int kDefaultTimeoutMs = 30000;
constexpr qint64 kReadBufferSize = 1024 * 1024;

// Qt's HTTP thread frees a request's state by events, the last of them as it stops, and the
// application object delivers no event once its own destructor is under way. Deleted among its
// children, the manager would leave the state of every open request behind; deleted from its
// post routines, while events still arrive, it leaves nothing.
void deleteAccessManager()
{
    delete applicationChild<QNetworkAccessManager>();
}

QNetworkAccessManager *accessManager()
{
    auto *manager = applicationChild<QNetworkAccessManager>();
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setProxy(QNetworkProxy::NoProxy);
        // Qt forgets each routine once it has called it, so each application has one of its own.
        qAddPostRoutine(deleteAccessManager);
    }
    return manager;
}

QByteArray verbOf(RequestKind kind)
{
    switch (kind) {
    case Post:
        return "POST";
    case Put:
        return "PUT";
    case Delete:
        return "DELETE";
    default:
        return "GET";
    }
}

bool isSuccess(int status)
{
    return status / 100 == 2;
}

// A line break would end the header and begin another.
QByteArray headerText(QString text)
{
    return text.remove('\r').remove('\n').toUtf8();
}

} // namespace

void KHttpRequest::setCaller(const QString &name, const QString &version)
{
    headers.insert("X-Plugin", name + '/' + version);
}

KHttpTransfer *KHttpTransfer::start(const KHttpRequest &request, SuccessHandler onSuccess,
                                    FailureHandler onFail, ProgressHandler onProgress)
{
    auto *transfer =
        new KHttpTransfer(request, std::move(onSuccess), std::move(onFail), std::move(onProgress));

    const QString scheme = request.url.scheme();
    const QString fault = scheme == "http" || scheme == "https" ? transfer->openFiles()
                                                                : "not an http or https address";
    if (fault.isEmpty())
        transfer->send();
    else
        QTimer::singleShot(0, transfer, [transfer, fault] { transfer->fail(fault); });
    return transfer;
}

void KHttpTransfer::stop()
{
    m_onSuccess = {};
    m_onFail = {};
    m_onProgress = {};
    m_standstill.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_partialFile.close();
    deleteLater();
}

KHttpTransfer::KHttpTransfer(KHttpRequest request, SuccessHandler onSuccess, FailureHandler onFail,
                             ProgressHandler onProgress)
    : QObject(accessManager())
    , m_request(std::move(request))
    , m_onSuccess(std::move(onSuccess))
    , m_onFail(std::move(onFail))
    , m_onProgress(std::move(onProgress))
{
}

KHttpTransfer::~KHttpTransfer()
{
    if (m_reply) {
        // The reply goes first: it may be reading m_source.
        m_reply->disconnect(this);
        delete m_reply;
    }
    letGoOfPartialFile();
}

// Returns what went wrong, if anything did.
QString KHttpTransfer::openFiles()
{
    if (!m_request.bodyFile.isEmpty()) {
        m_source.setFileName(m_request.bodyFile);
        if (!m_source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return m_source.errorString();
    }
    if (!m_request.savePath.isEmpty()) {
        const QDir folder = QFileInfo(m_request.savePath).absoluteDir();
        folder.mkpath(".");
        m_partialFile.setFileName(
            folder.filePath('.' + QUuid::createUuid().toString(QUuid::Id128)));
        if (!m_partialFile.open(QIODevice::NewOnly | QIODevice::Unbuffered))
            return m_partialFile.errorString();
    }
    return {};
}

QNetworkReply *KHttpTransfer::createReply(const QNetworkRequest &request)
{
    const QByteArray verb = verbOf(m_request.kind);
    if (m_source.isOpen()) {
        return m_request.url.scheme() == "http"
            ? new KFileUploadReply(request, verb, m_source)
            : accessManager()->sendCustomRequest(request, verb, &m_source);
    }
    // With a body, even an empty one, Qt starts a request later and forgets the limit on its read
    // buffer. A download that arrives faster than it is saved would then pile up in memory.
    return m_partialFile.isOpen()
        ? accessManager()->sendCustomRequest(request, verb)
        : accessManager()->sendCustomRequest(request, verb, m_request.body);
}

void KHttpTransfer::send()
{
    QNetworkRequest request(m_request.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    // What arrives is then what was announced, and its length can be checked.
    request.setRawHeader("Accept-Encoding", "identity");
    for (auto header = m_request.headers.begin(); header != m_request.headers.end(); ++header)
        request.setRawHeader(headerText(header.key()), headerText(header->toString()));

    m_reply = createReply(request);
    m_reply->setParent(this);
    m_reply->setReadBufferSize(kReadBufferSize);

    // A request with a body starts on the next turn of the loop and forgets the limit (see
    // createReply): an answer larger than the bound would then pile up faster than it is refused.
    // Given again just after that start, the limit holds.
    QMetaObject::invokeMethod(
        m_reply, [reply = m_reply] { reply->setReadBufferSize(kReadBufferSize); },
        Qt::QueuedConnection);
    connect(m_reply, &QNetworkReply::readyRead, this, &KHttpTransfer::receive);
    connect(m_reply, &QNetworkReply::finished, this, &KHttpTransfer::finish, Qt::QueuedConnection);
    connect(m_reply,
            m_partialFile.isOpen() ? &QNetworkReply::downloadProgress
                                   : &QNetworkReply::uploadProgress,
            this, &KHttpTransfer::reportProgress);

    connect(&m_standstill, &QTimer::timeout, this, [this] { abort("timed out"); });
    m_standstill.start(
        m_request.timeoutMs > 0
            ? m_request.timeoutMs
            : zorn::KPluginsSettings().value("network/timeoutMs", kDefaultTimeoutMs).toInt());
}

void KHttpTransfer::receive()
{
    if (!m_reply->isOpen())
        return;

    m_standstill.start();
    const QByteArray bytes = m_reply->readAll();
    if (m_partialFile.isOpen() && isSuccess(status())) {
        if (m_partialFile.write(bytes) != bytes.size())
            abort(m_partialFile.errorString());
    } else if (!appendWithinBound(m_body, bytes)) {
        abort(replyTooLargeReason());
    }
}

void KHttpTransfer::reportProgress(qint64 done, qint64 total)
{
    m_standstill.start();
    const bool isErrorPage = m_partialFile.isOpen() && !isSuccess(status());
    if (!m_onProgress || total <= 0 || isErrorPage || !m_abortReason.isEmpty())
        return;

    // Told on a turn of its own, as the answer is: a handler may run an event loop, a dialog's, in
    // which this transfer ends and goes, and its reply with it, while the reply is still in the
    // middle of the signal that brought the figure.
    const int percent = int(done * 100 / total);
    if (std::exchange(m_percent, percent) != percent) {
        QMetaObject::invokeMethod(
            this,
            [this, percent] {
                if (const ProgressHandler report = m_onProgress)
                    report(percent);
            },
            Qt::QueuedConnection);
    }
}

void KHttpTransfer::abort(const QString &reason)
{
    if (m_abortReason.isEmpty())
        m_abortReason = reason;
    m_reply->abort();
}

// Returns what is wrong with the finished reply, if anything is.
QString KHttpTransfer::findFault()
{
    if (!m_abortReason.isEmpty())
        return m_abortReason;
    if (m_reply->error() != QNetworkReply::NoError)
        return m_reply->errorString();
    if (!isSuccess(status()))
        return QStringLiteral("unexpected status %1").arg(status());

    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 received = m_partialFile.isOpen() ? m_partialFile.size() : m_body.size();
    if (announced.isValid() && announced.toLongLong() != received)
        return QStringLiteral("the response was cut off");
    return {};
}

void KHttpTransfer::finish()
{
    m_reply->disconnect(this);
    receive();
    m_standstill.stop();

    const QString fault = findFault();
    if (!fault.isEmpty())
        return fail(fault);

    if (m_partialFile.isOpen()) {
        // Unlike QFile::rename, this replaces an older file in one step.
        if (std::rename(QFile::encodeName(m_partialFile.fileName()),
                        QFile::encodeName(m_request.savePath))
            != 0) {
            return fail(qt_error_string());
        }
        m_partialFile.close();
    }

    KHttpResponse response{status(), {}, m_body};
    for (const auto &[name, value] : m_reply->rawHeaderPairs())
        response.headers.insert(name.toLower(), QString::fromUtf8(value));

    deleteLater();
    if (m_onSuccess)
        std::exchange(m_onSuccess, {})(response);
}

void KHttpTransfer::fail(const QString &reason)
{
    letGoOfPartialFile();

    DownloadFailInfo info;
    info.httpStatusCode = status();
    info.sdkErrorCode = m_reply ? m_reply->error() : QNetworkReply::ProtocolInvalidOperationError;
    info.url = m_request.url.toString();
    info.description = reason;
    info.content = m_body;
    info.errorMsg = reason;

    deleteLater();
    if (m_onFail)
        std::exchange(m_onFail, {})(info);
}

// A large file can take several frames to remove, so one whose folder is the caller's is left to
// the caller.
void KHttpTransfer::letGoOfPartialFile()
{
    if (m_partialFile.isOpen() && !m_request.leavePartialFile)
        m_partialFile.remove();
    m_partialFile.close();
}

int KHttpTransfer::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}
