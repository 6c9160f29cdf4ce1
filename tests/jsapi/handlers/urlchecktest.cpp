/*
 * Checks which addresses a page may pass to the request and payment calls. Two local markets run,
 * the suite's own and a foreign one, and a spy on each shows whether anything was sent. An address
 * elsewhere must bring no reply, request or dialog, while one of the own market is requested and
 * answered, or opened in a dialog. PageWithOwnDialog shows that a page's own method goes before
 * the suite's dialog.
 */
#include "suite/webpage.h"
#include "support/suitetest.h"

#include <tlxlite/account/kpaydialog.h>

namespace {

class PageWithOwnDialog : public WebPage
{
    Q_OBJECT

public:
    Q_INVOKABLE void openVantilUnifyPayDlg(KxWebViewJSContext &context)
    {
        // What is put here becomes the result of call(), which tells a test that this method ran.
        context.json()["opened"] = "by the page";
    }
};

int payDialogCount()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(), [](QWidget *window) {
        return qobject_cast<KPayDialog *>(window) && window->isVisible();
    }));
}

class UrlCheck : public SuiteTest
{
protected:
    WebPage page;
};

TEST_F(UrlCheck, AnAddressThatIsNotOursIsRefusedSilently)
{
    // A market that really listens: a request sent there by mistake would arrive and be counted.
    LocalMarket foreign(scratchPath("foreign"));
    const MarketSpy foreignSpy(foreign);
    const QString ours = QUrl(market().url()).authority();
    const QString theirs = QUrl(foreign.url()).authority();
    ASSERT_TRUE(writeFile(scratchPath("secret"), "secret"));

    // Several of these contain our authority where it does not name the host: before an "@", in
    // the path or after a "#". The last one lengthens the host, so host:80 becomes
    // host.example.invalid:80.
    const QJsonValue urls[] = {
        QJsonValue::Undefined,
        "",
        QUrl::fromLocalFile(scratchPath("secret")).toString(),
        "file://" + ours + "/secret",
        "http://" + theirs,
        "http://" + ours + '@' + theirs,
        "http://" + theirs + '/' + ours,
        "http://" + theirs + "#@" + ours,
        "http://" + QString(ours).replace(":", ".example.invalid:"),
    };
    PageWithOwnDialog dialogPage;
    for (const QJsonValue &url : urls) {
        SCOPED_TRACE(url.toString());
        QJsonObject params{{"method", "GET"}};
        // Inserting an undefined value adds no member, so the first round sends no "url" at all.
        params.insert("url", url);
        for (const char *name :
             {"common.safe.network.httpRequest", "common.safe.payment.openWithUrl",
              "common.safe.payment.openVantilUnifyPayDlg",
              "common.payment.openVantilUnifyPayDlg"}) {
            EXPECT_EQ(page.call(name, params, "done"), QJsonObject()) << name;
            EXPECT_EQ(dialogPage.call(name, params, "done"), QJsonObject()) << name;
        }
    }

    // A reply or request could still come after call() has returned, so the counts wait for idle.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(page.functionCalls().size(), 0);
    EXPECT_EQ(marketSpy.requests().size() + foreignSpy.requests().size(), 0);
    EXPECT_EQ(payDialogCount(), 0);
}

TEST_F(UrlCheck, ARequestToOurOwnServiceIsSentAndAnswered)
{
    const auto request = [this](const QString &path, QJsonObject params = {}) {
        params["url"] = market().url() + path;
        // The path doubles as the callback's name, so waitFor() finds the reply to this very
        // request.
        page.call("common.safe.network.httpRequest", params, path);
        return page.waitFor(path).value_or(QJsonObject());
    };
    marketSpy.answer("/echo", MarketResponse::ofBytes("pong"));
    marketSpy.answer("/gone", MarketResponse::ofBytes("no", 410));
    marketSpy.intercept("/cut", [](auto &&...) {
        MarketResponse response = MarketResponse::ofBytes("half of it");
        response.cutOff = true;
        return response;
    });

    EXPECT_EQ(request("/echo", json("{'method':'post', 'headers':{'X-A':'1'}, 'body':'ping'}")),
              json("{'callstatus':'ok', 'result':{'status':200, 'body':'pong'}}"));
    const MarketRequest sent = marketSpy.requests("/echo").value(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers["x-a"], "1");
    EXPECT_EQ(sent.body, "ping");

    // A status of 410 is passed on as a result with its body; the reply that breaks off is
    // reported as an error.
    EXPECT_EQ(request("/gone")["result"], json("{'status':410, 'body':'no'}"));
    EXPECT_EQ(request("/cut")["callstatus"], "error");
}

TEST_F(UrlCheck, ThePaymentDialogIsThePagesOwnIfItHasOneAndElseTheSuites)
{
    const QJsonObject params{{"url", market().url() + "/pay"}};

    PageWithOwnDialog dialogPage;
    EXPECT_EQ(dialogPage.call("common.safe.payment.openVantilUnifyPayDlg", params),
              json("{'opened':'by the page'}"));
    EXPECT_EQ(payDialogCount(), 0);

    page.call("common.safe.payment.openVantilUnifyPayDlg", params);
    EXPECT_EQ(payDialogCount(), 1);
    page.call("common.safe.payment.openWithUrl", params);
    // The first dialog is still open, so the second brings the count to 2.
    EXPECT_EQ(payDialogCount(), 2);
}

} // namespace

#include "urlchecktest.moc"
