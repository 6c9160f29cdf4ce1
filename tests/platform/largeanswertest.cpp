/*
 * Checks that a reply read into memory is given up at a bound instead of being held whole. A local
 * server offers 4 GiB to every GET and PUT; each way to start a request runs against it first and
 * has to fail, then against the market server, where it has to succeed. The failure, the bytes
 * sent and the peak memory together show that the reading stopped. The peak never falls, so one
 * check after the loop covers all cases.
 */
#include "networkobject.h"
#include "support/suitetest.h"

#include <tlxlite/network/kvantilresnetworksdk.h>
#include <zorn/domains.h>

#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace kvantilresnetwork;

namespace {

// Far beyond any answer of the services, and more than a byte array can hold.
constexpr qint64 kAnswerSize = qint64(4) << 30;

// Answers every request with kAnswerSize bytes, made as they are sent, and counts those sent.
class LargeAnswer
{
public:
    explicit LargeAnswer(int status)
    {
        // The handlers keep this, so the object has to stay where it is while the server runs.
        const auto answer = [this, status](const httplib::Request &, httplib::Response &response) {
            response.status = status;
            response.set_content_provider(size_t(kAnswerSize), "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink &sink) {
                                              return send(offset, sink);
                                          });
        };
        m_server.Get(".*", answer).Put(".*", answer);
        // One request for each connection, so no later request waits on a connection left over
        // from an earlier one.
        m_server.set_keep_alive_max_count(1);
        // Bound before the thread starts, so url() has its port as soon as the constructor
        // returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_listener = std::thread([this] { m_server.listen_after_bind(); });
        // stop() acts on a running server only; without this wait, an early destructor could join
        // a thread that goes on listening.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    ~LargeAnswer()
    {
        m_server.stop();
        m_listener.join();
    }

    QString url() const { return "http://127.0.0.1:" + QString::number(m_port); }
    qint64 sent() const { return m_sent; }

private:
    bool send(size_t offset, httplib::DataSink &sink)
    {
        static const std::string block(256 * 1024, 'x');
        // Cuts the last block to what is left: with 100 KiB to go, 100 KiB are written and not
        // 256.
        const size_t size = std::min(block.size(), size_t(kAnswerSize) - offset);
        // Fails once the client has closed the connection, and returning false ends the answer.
        // What was written but not yet read still counts as sent.
        if (!sink.write(block.data(), size))
            return false;
        m_sent += qint64(size);
        return true;
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_listener;
    std::atomic<qint64> m_sent{0};
};

// In bytes: what the process holds now, and the most it has held since it began.
qint64 memoryNow()
{
    // The second field is the resident size in pages. If it cannot be read this gives 0, which the
    // test rules out before it compares.
    return readFile("/proc/self/statm").split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

qint64 memoryPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr qint64 kKiB = 1024;
    // Linux gives ru_maxrss in KiB.
    return usage.ru_maxrss * kKiB;
}

// What became of one request, whichever callbacks its kind has.
struct Outcome
{
    // Args are the parameters of the callback wanted, so one log without arguments counts the
    // successes of every kind. The lambda logs to a copy while the test reads the member, so
    // copies have to share their calls.
    template<typename... Args>
    auto succeed() const
    {
        return [succeeded = succeeded](const Args &...) { succeeded(); };
    }
    auto failTask() const
    {
        return [failed = failed](const QString &, const DownloadFailInfo &info) { failed(info); };
    }

    CallLog<> succeeded;
    CallLog<DownloadFailInfo> failed;
};

class LargeAnswers : public SuiteTest
{
protected:
    using Start = std::function<void(const QString &url, const Outcome &outcome)>;

    Start request(const QString &path, RequestKind kind, const QVariantMap &params = {})
    {
        // Keeps path, params and kind by value, as it runs long after request() has returned. The
        // address comes later, since each case has its own server.
        return [=](const QString &url, const Outcome &outcome) {
            network->request(QUrl(url + path), params, kind, "caller", "1.2",
                             outcome.succeed<QByteArray>(), outcome.failed, kWaitTimeoutMs, 0,
                             true);
        };
    }

    IKVantilNetWork *network = networkObject();
    KVantilResNetworkSDK &sdk = KVantilResNetworkSDK::getInstance();
};

TEST_F(LargeAnswers, AReplyReadIntoMemoryFailsAtItsBound)
{
    const QVariantMap slotRequest{{"data", R"({"size":5})"},
                                  {"header", QVariantMap{{"Content-Type", "application/json"}}}};
    const auto uploadObject = [this](const QString &url, const Outcome &outcome) {
        // This upload takes no address, so the setting is changed at each start, which also leads
        // the second start to the market server.
        zorn::domains::setUrl("storage", url);
        network->uploadObject("pixels", "bucket", "key", "caller", "1.2",
                              outcome.succeed<QString>(), outcome.failed, kWaitTimeoutMs, "png",
                              {});
    };
    const auto uploadBytes = [this](const QString &url, const Outcome &outcome) {
        // The bytes are the second argument and the path is empty; uploadFile has it the other way
        // round.
        sdk.upload({{url + "/put"}, Put, {}, "a", "1", {}}, "{}",
                   outcome.succeed<QString, kvantilresupload::UploadSuccessInfo>(), {},
                   outcome.failTask());
    };
    const auto uploadFile = [this](const QString &url, const Outcome &outcome) {
        sdk.upload({{url + "/put"}, Put, {}, "a", "1", scratchPath("source")}, {},
                   outcome.succeed<QString, kvantilresupload::UploadSuccessInfo>(), {},
                   outcome.failTask());
    };
    const auto download = [this](const QString &url, const Outcome &outcome) {
        DownloadArgs args;
        args.urls = QStringList(url + "/file");
        args.savePath = scratchPath("down/file");
        sdk.startDownload(args, outcome.succeed<QString, DownloadSuccessInfo>(), {},
                          outcome.failTask());
    };
    const struct
    {
        const char *name;
        // The download gets 500, so that its body is an error page and not the file to save.
        int status;
        Start start;
    } cases[] = {
        {"a request", 200, request("/api", Get)},
        {"an upload slot request", 200, request("/api", Put, slotRequest)},
        {"an object upload", 200, uploadObject},
        {"an upload of bytes", 200, uploadBytes},
        {"an upload of a file", 200, uploadFile},
        {"the error page of a download", 500, download},
    };

    ASSERT_TRUE(writeFile(scratchPath("source"), "pixels"));
    marketSpy.answer("", MarketResponse::ofBytes("stored"));
    // Taken before the first case. The peak may rise by an eighth of the answer, 512 MiB, over all
    // cases together.
    const qint64 memoryBefore = memoryNow();
    ASSERT_GT(memoryBefore, 0);

    for (const auto &[name, status, start] : cases) {
        SCOPED_TRACE(name);
        QDir(scratchPath("down")).removeRecursively();
        // New for each case, so sent() starts at 0.
        const LargeAnswer large(status);
        const Outcome tooLarge;
        start(large.url(), tooLarge);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(tooLarge.succeeded.count(), 0);
        ASSERT_EQ(tooLarge.failed.count(), 1);
        EXPECT_THAT(tooLarge.failed.last<0>().description.toStdString(),
                    testing::HasSubstr("too large"));
        EXPECT_EQ(tooLarge.failed.last<0>().content, "");
        // A sixteenth is 256 MiB, which leaves room for what the sockets buffer beyond the
        // client's own bound.
        EXPECT_LT(large.sent(), kAnswerSize / 16) << "the answer was read on";
        EXPECT_EQ(filesUnder(scratchPath("down")), QStringList());

        const Outcome usual;
        // The same start with a small answer has to succeed, so the failure above came from the
        // size and not from the request.
        start(market().url(), usual);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(usual.failed.count(), 0);
        EXPECT_EQ(usual.succeeded.count(), 1);
    }
    // Under the sanitizers, what is freed is held back for a while: a few hundred MiB more.
    EXPECT_LT(memoryPeak() - memoryBefore, kAnswerSize / 8);
}

} // namespace
