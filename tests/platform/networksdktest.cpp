/*
 * Runs downloads and uploads through the shared SDK object, against the test market or small local
 * servers, and checks the callbacks and the files left on disk. NetworkSdk holds the logs and
 * helpers that the plain tests use. NetworkSdkQuit adds a server that stalls halfway and a folder
 * check that runs after the application object has gone, which is why its bases stand in a fixed
 * order.
 */
#include "market/routes.h"
#include "support/filesystems.h"
#include "support/suitetest.h"

#include <tlxlite/network/kvantilresnetworksdk.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace kvantilresnetwork;

namespace {

class NetworkSdk : public SuiteTest
{
protected:
    // Each download in these tests is saved to down/file, so whatever else turns up in down was
    // left by the download itself.
    static DownloadArgs argsFor(const QStringList &urls, bool leavePartialFile = false)
    {
        DownloadArgs args;
        args.urls = urls;
        args.savePath = scratchPath("down/file");
        args.leavePartialFile = leavePartialFile;
        return args;
    }

    // Returns once everything is idle, with the outcome in downloaded or failed. The logs are not
    // emptied here, so the counts add up over several calls in one test.
    void download(const QStringList &urls, bool leavePartialFile = false)
    {
        sdk.startDownload(argsFor(urls, leavePartialFile), downloaded, {}, failed);
        ASSERT_TRUE(waitUntilIdle());
    }

    // What a download left in its folder, each file closed.
    static QStringList leftClosed()
    {
        const QStringList files = filesUnder(scratchPath("down"));
        for (const QString &file : files)
            EXPECT_EQ(openCount(scratchPath("down/" + file)), 0) << file.toStdString();
        return files;
    }

    KVantilResNetworkSDK &sdk = KVantilResNetworkSDK::getInstance();
    // Three million bytes.
    const QByteArray content = QByteArray("0123456789").repeated(300000);
    CallLog<QString, DownloadSuccessInfo> downloaded;
    CallLog<QString, DownloadFailInfo> failed;
};

TEST_F(NetworkSdk, DownloadsFromTheFirstAddressThatWorks)
{
    const QString url = publishResource(market(), "font", "1", content);
    // Nothing is published as font/2, so the first address fails. The failure must stay silent, as
    // the second address still delivers the file.
    download({market().url() + "/download/font/2", url});

    EXPECT_EQ(failed.count(), 0);
    ASSERT_EQ(downloaded.count(), 1);
    EXPECT_EQ(downloaded.last<1>().url, url);
    EXPECT_EQ(filesUnder(scratchPath("down")), QStringList{"file"});
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both contents in full.
    EXPECT_TRUE(readFile(scratchPath("down/file")) == content);
}

TEST_F(NetworkSdk, AFailedDownloadLeavesTheOlderFile)
{
    ASSERT_TRUE(writeFile(scratchPath("down/file"), "older"));
    ASSERT_TRUE(writeFile(scratchPath("secret"), "secret"));
    marketSpy.cutOff("/download/");

    download({publishResource(market(), "font", "1", content)});
    download({QUrl::fromLocalFile(scratchPath("secret")).toString()});

    // One failure comes from the transfer that was cut off and one from the file address. Neither
    // may touch the older file or leave another beside it.
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(filesUnder(scratchPath("down")), QStringList{"file"});
    EXPECT_EQ(readFile(scratchPath("down/file")), "older");
}

// The caller owns the folder and removes it, with what the download wrote, where it likes.
TEST_F(NetworkSdk, AFailedDownloadCanLeaveWhatItWroteToTheCaller)
{
    marketSpy.cutOff("/download/");
    download({publishResource(market(), "font", "1", content)}, true);

    EXPECT_EQ(failed.count(), 1);
    const QStringList left = leftClosed();
    ASSERT_EQ(left.size(), 1);
    // The partial data sits under a name with a leading dot and not under the name the caller
    // asked for.
    EXPECT_TRUE(left[0].startsWith('.')) << left[0].toStdString();
}

TEST_F(NetworkSdk, StreamsAFileUpAndPassesOnTheResponse)
{
    const QString stored = scratchPath("stored");
    marketSpy.intercept("/put", [stored](const MarketRequest &request, const auto &) {
        MarketResponse response = MarketResponse::ofBytes(request.saveBody(stored) ? "ok" : "lost");
        // Echoing the request's token as the ETag proves both directions at once: the header was
        // sent, and the response's headers reach the result under lower-case names.
        response.headers.insert("ETag", request.headers["x-token"]);
        return response;
    });
    ASSERT_TRUE(writeFile(scratchPath("source"), content));

    const CallLog<QString, kvantilresupload::UploadSuccessInfo> uploaded;
    const CallLog<QString, int> progress;
    sdk.upload(
        {{market().url() + "/put"}, Put, {{"X-Token", "t"}}, "a", "1", scratchPath("source")}, {},
        uploaded, progress, failed);

    ASSERT_TRUE(uploaded.wait());
    EXPECT_EQ(uploaded.last<1>().response, "ok");
    EXPECT_EQ(uploaded.last<1>().result["etag"], "t");
    EXPECT_EQ(progress.last<1>(), 100);
    EXPECT_TRUE(readFile(stored) == content);
}

TEST_F(NetworkSdk, AnUploadThatEndsBadlyFailsOnce)
{
    // Far more than the system holds between the two sockets.
    constexpr qint64 kLarge = qint64(1) << 30;
    const struct
    {
        const char *name;
        qint64 size;
        // Null marks the row in which the server says nothing and the file shrinks instead. The ""
        // of the first row is empty but not null, so there the connection is closed without a
        // byte.
        QByteArray answer;
    } cases[] = {
        {"no answer", 0, ""},
        {"not HTTP", 0, "200 OK\r\n\r\n"},
        {"the head is cut off", 0, "HTTP/1.1 200 OK\r\nETag: 12"},
        {"the body is cut off", 0, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nok"},
        {"accepted before it was sent", kLarge, "HTTP/1.1 200 OK\r\n\r\n"},
        {"the file shrinks", kLarge, {}},
    };

    QFile source(scratchPath("source"));
    QTcpServer server;
    ASSERT_TRUE(source.open(QIODevice::WriteOnly) && server.listen(QHostAddress::LocalHost));
    const QString url = "http://127.0.0.1:" + QString::number(server.serverPort());

    for (const auto &[name, size, answer] : cases) {
        SCOPED_TRACE(name);
        const CallLog<QString, DownloadFailInfo> refused;
        // Resizing sets the length without writing a gigabyte of data.
        ASSERT_TRUE(source.resize(size));
        sdk.upload({{url}, Put, {}, "a", "1", source.fileName()}, {}, {}, {}, refused);

        // The upload has been started with the full size, and now the bytes it still has to send
        // are gone.
        if (answer.isNull())
            source.resize(0);
        ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
        QTcpSocket *client = server.nextPendingConnection();
        if (!answer.isNull()) {
            // Only the request line is awaited. In the kLarge row the answer therefore goes out
            // while most of the body is still unsent.
            ASSERT_TRUE(waitUntil([&] { return client->canReadLine(); }));
            EXPECT_THAT(client->readLine().toStdString(), testing::StartsWith("PUT / HTTP/"));
            client->write(answer);
            client->disconnectFromHost();
        }

        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(refused.count(), 1);
        // The upload has to notice the fault itself; running into the time limit would also give
        // one failure, but would hide that.
        EXPECT_NE(refused.last<1>().description, "timed out");
    }
}

// The head announces twice this, 131072 bytes, of which 65536 are sent.
constexpr int kHalfAnswerSize = 64 * 1024;

// Answers every request with a head and the first half of its body, and then holds the connection
// open until it goes. As a fixture's first base it outlasts the application object.
class HalfAnswer
{
public:
    HalfAnswer()
    {
        m_server.Get(".*", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content_provider(2 * kHalfAnswerSize, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink &sink) {
                                              return send(offset, sink);
                                          });
        });
        // Binding before the thread starts means the port is known as soon as the constructor
        // ends. The wait below makes sure that stop() in the destructor meets a running server.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_listener = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    ~HalfAnswer()
    {
        {
            // The flag changes under the lock, so a sender that has just tested it cannot miss the
            // wake-up. Senders must be woken before the join, as the listener cannot finish while
            // one of them still waits.
            const std::lock_guard lock(m_mutex);
            m_isGoing = true;
        }
        m_going.notify_all();
        m_server.stop();
        m_listener.join();
    }

    QString url() const { return "http://127.0.0.1:" + QString::number(m_port); }

private:
    // Called again for each further piece: offset 0 sends the first half, and the call at offset
    // 65536 blocks until the destructor sets the flag. Returning false then ends the answer short
    // of its announced length.
    bool send(size_t offset, httplib::DataSink &sink)
    {
        static const std::string half(kHalfAnswerSize, 'x');
        if (offset == 0)
            return sink.write(half.data(), half.size());
        std::unique_lock lock(m_mutex);
        m_going.wait(lock, [this] { return m_isGoing; });
        return false;
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_listener;
    std::mutex m_mutex;
    std::condition_variable m_going;
    bool m_isGoing = false;
};

// As a fixture's base ahead of the suite, it looks into the download's folder once the application
// object has gone, and every transfer with it.
class DownloadFolderAtTheEnd
{
protected:
    ~DownloadFolderAtTheEnd()
    {
        // Hidden is needed because a partial file's name starts with a dot, which a plain listing
        // leaves out.
        const QFileInfoList files =
            QDir(scratchPath("down")).entryInfoList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files.size(), m_leftAtTheEnd);
        for (const QFileInfo &file : files)
            EXPECT_EQ(file.size(), kHalfAnswerSize) << file.fileName().toStdString();
    }

    // Set by the test before it quits, and read in the destructor.
    int m_leftAtTheEnd = 0;
};

// Bases are destroyed last to first: the suite goes with its application object, then the folder
// is checked, then the server stops. With the server ahead of the suite in that order, the
// transfer would be broken off by the server and not by quitting.
class NetworkSdkQuit : protected HalfAnswer, protected DownloadFolderAtTheEnd, public NetworkSdk
{
protected:
    // Waits until the one file in the folder holds exactly the first half, then quits. Quitting
    // must call neither callback, and the folder itself is checked later by the base's destructor.
    void quitHalfWay(bool leavePartialFile)
    {
        m_leftAtTheEnd = leavePartialFile ? 1 : 0;
        sdk.startDownload(argsFor({url() + "/file"}, leavePartialFile), downloaded, {}, failed);
        const auto isHalfWay = [] {
            const QFileInfoList files =
                QDir(scratchPath("down")).entryInfoList(QDir::Files | QDir::Hidden);
            return files.size() == 1 && files[0].size() == kHalfAnswerSize;
        };
        ASSERT_TRUE(waitUntil(isHalfWay));

        suite.quit();
        EXPECT_EQ(downloaded.count() + failed.count(), 0);
    }
};

// Under the sanitizers, the leak checker finds whatever Qt still holds for the download once the
// application object has gone.
TEST_F(NetworkSdkQuit, InTheMiddleOfADownloadLeavesNothing)
{
    quitHalfWay(false);
}

TEST_F(NetworkSdkQuit, InTheMiddleOfADownloadLeavesWhatItWroteToACallerThatAsks)
{
    quitHalfWay(true);
}

} // namespace
