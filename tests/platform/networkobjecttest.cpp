/*
 * Sends requests through the module's exported network object to the test market, then compares
 * what the market received with what the callbacks got. The request() helper empties both logs,
 * sends, and waits for idle, so a test can read answered or failed straight after it. What the
 * market should answer is set on marketSpy before the request that needs it.
 */
#include "networkobject.h"
#include "support/suitetest.h"

using namespace kvantilresnetwork;

namespace {

class NetworkObject : public SuiteTest
{
protected:
    void request(const QString &path, RequestKind kind, const QVariantMap &params = {},
                 int timeoutMs = kWaitTimeoutMs)
    {
        // Fresh logs make the counts below cover this request alone, even when a test sends
        // several.
        answered = {};
        failed = {};
        network->request(QUrl(market().url()).resolved(path), params, kind, "caller", "1.2",
                         answered, failed, timeoutMs, 0, true);
        EXPECT_EQ(answered.count() + failed.count(), 0) << "answered inside the call";
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(answered.count() + failed.count(), 1);
    }

    IKVantilNetWork *network = networkObject();
    CallLog<QByteArray> answered;
    CallLog<DownloadFailInfo> failed;
};

TEST_F(NetworkObject, SendsEachKindWithItsBodyAndHeaders)
{
    // The explicit length keeps the bytes after the NUL; without it the array would end at "a".
    const QByteArray binary("a\0\xff", 3);
    const struct
    {
        RequestKind kind;
        // A map is sent as percent-encoded fields, so "1+1 &" becomes 1%2B1%20%26, while plain
        // text and bytes are sent unchanged.
        QVariant data;
        const char *method;
        QByteArray body;
    } cases[] = {
        {Get, {}, "GET", {}},
        {Post, QVariantMap{{"a", "1+1 &"}, {"b", "字"}}, "POST", "a=1%2B1%20%26&b=%E5%AD%97"},
        {Post, "字", "POST", "字"},
        {Put, binary, "PUT", binary},
        {Delete, {}, "DELETE", {}},
    };

    marketSpy.answer("/api", MarketResponse::ofBytes(binary));
    for (const auto &row : cases) {
        SCOPED_TRACE(row.method);
        request("/api?q=%2F", row.kind,
                {{"data", row.data}, {"header", QVariantMap{{"X-Token", "t\r\nX-Evil: 1"}}}});

        const MarketRequest seen = marketSpy.requests().last();
        EXPECT_EQ(seen.method, row.method);
        EXPECT_EQ(seen.target, "/api?q=%2F");
        EXPECT_EQ(seen.body, row.body);
        // The line break is dropped from the value, so it stays one header and cannot start a
        // second.
        EXPECT_EQ(seen.headers["x-token"], "tX-Evil: 1");
        EXPECT_EQ(seen.headers["x-plugin"], "caller/1.2");
        EXPECT_EQ(answered.last<0>(), binary);
    }
}

TEST_F(NetworkObject, EachFaultEndsInTheFailureCallback)
{
    marketSpy.answer("/refused", MarketResponse::ofBytes("why", 500));
    request("/refused", Post);
    EXPECT_EQ(failed.last<0>().httpStatusCode, 500);
    EXPECT_EQ(failed.last<0>().content, "why");

    MarketResponse moved = MarketResponse::ofBytes({}, 302);
    moved.headers.insert("Location", market().url() + "/elsewhere");
    marketSpy.answer("/moved", moved);
    request("/moved", Get);
    // The redirect is reported as a failure with its own status and is not followed.
    EXPECT_EQ(failed.last<0>().httpStatusCode, 302);

    marketSpy.hold("/stalled");
    request("/stalled", Get, {}, 50);
    EXPECT_EQ(failed.last<0>().description, "timed out");

    request("file:///etc/passwd", Get);
    // Empty content shows that nothing read from the file reaches the caller.
    EXPECT_EQ(failed.last<0>().content, "");
}

TEST_F(NetworkObject, AnObjectGoesToItsBucketAndIsAnsweredWithItsName)
{
    marketSpy.answer("/bucket/", MarketResponse::ofBytes("stored.png"));
    const CallLog<QString> stored;
    network->uploadObject("pixels", "bucket", "a/b", "caller", "1.2", stored, failed,
                          kWaitTimeoutMs, "png", {});

    ASSERT_TRUE(stored.wait());
    EXPECT_EQ(stored.last<0>(), "stored.png");
    const MarketRequest seen = marketSpy.requests().last();
    // The bucket and the object name form the path, with the slash in a/b kept, and the extension
    // becomes the suffix query.
    EXPECT_EQ(seen.method + ' ' + seen.target, "PUT /bucket/a/b?suffix=png");
    EXPECT_EQ(seen.body, "pixels");
}

} // namespace
