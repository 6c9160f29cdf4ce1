/*
 * Uploads a file over a plain TCP socket as one HTTP/1.0 request and presents the outcome as a
 * network reply. Once connected, the head is written, and bytesWritten then drives sendMore() from
 * chunk to chunk. Response bytes gather in m_response until the connection ends, which the socket
 * reports as an error and takeResponse() parses. Success, failure and abort() all pass through
 * finish(). The file must be open at its start and outlive the reply, which only refers to it.
 */
#include "kfileuploadreply.h"

#include "replybound.h"

#include <QNetworkProxy>
#include <QRegularExpression>

namespace {

constexpr int kHttpPort = 80;
constexpr qint64 kChunkSize = 256 * 1024;
constexpr char kLineEnd[] = "\r\n";

// HTTP/1.0, whose response is never in chunks and ends with the connection.
QByteArray headOf(QNetworkRequest request, const QByteArray &verb, qint64 bodySize)
{
    QUrl url = request.url();
    // The request line needs a path: a bare query a=1 is sent as /?a=1.
    if (url.path().isEmpty())
        url.setPath("/");
    request.setRawHeader("Host", url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8());
    request.setRawHeader("Content-Length", QByteArray::number(bodySize));
    request.setRawHeader("Connection", "close");

    const QByteArray target =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    QByteArray head = verb + ' ' + target + " HTTP/1.0" + kLineEnd;
    for (const QByteArray &name : request.rawHeaderList())
        head += name + ": " + request.rawHeader(name) + kLineEnd;
    return head + kLineEnd;
}

} // namespace

KFileUploadReply::KFileUploadReply(const QNetworkRequest &request, const QByteArray &verb,
                                   QIODevice &file)
    : m_file(file)
    , m_size(file.size())
{
    QIODevice::open(ReadOnly);
    m_response.open(ReadOnly | Unbuffered);

    connect(&m_socket, &QTcpSocket::connected, this,
            [=] { m_socket.write(headOf(request, verb, m_size)); });
    // Taken at once, because a socket that fails to write drops what it has read.
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        if (!appendWithinBound(m_response.buffer(), m_socket.readAll()))
            finish(UnknownContentError, replyTooLargeReason());
    });
    // Queued, because whoever hears of the progress or the end may run an event loop.
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &KFileUploadReply::sendMore,
            Qt::QueuedConnection);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &KFileUploadReply::takeResponse,
            Qt::QueuedConnection);

    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_socket.connectToHost(request.url().host(), quint16(request.url().port(kHttpPort)));
}

void KFileUploadReply::abort()
{
    finish(OperationCanceledError, "cancelled");
}

qint64 KFileUploadReply::readData(char *data, qint64 maxSize)
{
    // Nothing is handed out before the end, because the status line and headers come first in
    // m_response and takeResponse() has to read past them.
    return isFinished() ? m_response.read(data, maxSize) : 0;
}

void KFileUploadReply::sendMore()
{
    if (isFinished())
        return;

    // What has left the socket's buffer: negative while the head is going out, equal to the file's
    // position once the buffer is empty. Only then is the next chunk read, so at most one waits in
    // memory. A file of 300000 bytes goes as 262144 and then 37856.
    const qint64 sent = m_file.pos() - m_socket.bytesToWrite();
    if (m_socket.state() == QTcpSocket::ConnectedState && sent == m_file.pos() && sent < m_size) {
        const QByteArray chunk = m_file.read(qMin(kChunkSize, m_size - sent));
        // Content-Length has promised m_size bytes, so a file that has shrunk meanwhile cannot be
        // completed.
        if (chunk.isEmpty())
            return finish(UnknownContentError, "the file cannot be read to its end");
        m_socket.write(chunk);
    }
    if (sent > 0)
        emit uploadProgress(sent, m_size);
}

// The connection has ended, whether as it should or not.
void KFileUploadReply::takeResponse()
{
    if (isFinished())
        return;

    static const QRegularExpression statusLine(R"(\AHTTP/1\.\d (\d{3})\b)");
    const QRegularExpressionMatch status = statusLine.match(m_response.readLine());
    if (!status.hasMatch())
        return finish(UnknownNetworkError, m_socket.errorString());
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status.captured(1).toInt());

    // Headers that break off end the loop too: past the last data readLine() gives an empty line,
    // which has no colon.
    for (QByteArray line; (line = m_response.readLine()) != kLineEnd;) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            return finish(ProtocolFailure, "the response has a broken header");
        setRawHeader(line.left(colon), line.mid(colon + 1).trimmed());
    }

    // A server may answer and close early, say with a 413 after the first chunk; the status and
    // headers are then set beside the error.
    if (m_file.pos() < m_size)
        finish(RemoteHostClosedError, "the server did not take the whole file");
    else
        finish(NoError);
}

void KFileUploadReply::finish(NetworkError error, const QString &reason)
{
    // Queued calls and abort() can still come after the end, and finished() must be emitted only
    // once.
    if (isFinished())
        return;
    m_socket.abort();
    setError(error, reason);
    setFinished(true);
    emit finished();
}
