#pragma once

#include <QBuffer>
#include <QNetworkReply>
#include <QTcpSocket>

// A request over plain http whose body is a file, written straight to a socket. The access manager
// would pass it from thread to thread in pieces of 16 KiB, at a quarter of a fast link's speed.
class KFileUploadReply : public QNetworkReply
{
    Q_OBJECT

public:
    // The file is open, and outlives the reply. The response can be read once that has finished.
    KFileUploadReply(const QNetworkRequest &request, const QByteArray &verb, QIODevice &file);

    void abort() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void sendMore();
    void takeResponse();
    void finish(NetworkError error, const QString &reason = {});

    QIODevice &m_file;
    const qint64 m_size;
    QBuffer m_response;
    QTcpSocket m_socket;
};
