/*
 * Makes the market and the drive misbehave at random, from a seed: answers fail, arrive damaged or
 * come late. Both work through the services' overrides, which mostly take the usual answer and may
 * then alter it. The market can also stall past the time-out, whereas the drive's delays stay
 * short.
 */
#include "faultyservices.h"

#include "drive/localdrive.h"
#include "suitetest.h"

#include <tlxlite/core/kbackgroundwork.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kFaultOneIn = 6;
constexpr int kDelayOneIn = 3;
// An exclusive bound where a delay is drawn, so that is 0 to 19 ms.
constexpr int kMaxDelayMs = 20;
// Beyond the time-out of the transfers that take theirs from the settings.
constexpr int kStallOneIn = 500;
// Also written to the settings, so that a stall of 1000 + 20 ms outlasts it.
constexpr int kTimeoutMs = 1000;

// Replaces one value, at any depth.
QJsonValue garbled(const QJsonValue &value, QRandomGenerator &random)
{
    // In four cases of five it goes down into one key; otherwise the whole object is replaced by
    // junk.
    if (QJsonObject object = value.toObject(); !object.isEmpty() && random.bounded(5) > 0) {
        const QString key = object.keys().at(random.bounded(object.size()));
        object[key] = garbled(object[key], random);
        return object;
    }
    // Keeps the first element only, garbled, so the list also shrinks to one.
    if (!value.toArray().isEmpty())
        return QJsonArray{garbled(value[0], random)};

    const QJsonArray junk{QJsonValue(), true, -1, 1e300, "", "../%1\r\n", "http://", QJsonArray{0}};
    return junk.at(random.bounded(junk.size()));
}

MarketResponse faultyAnswer(const MarketRequest &request, const LocalMarket::Route &usual,
                            QRandomGenerator &random)
{
    // Count is no fault but the exclusive bound for the draw.
    enum Fault { Refused, FailedAfterwards, CutOff, Truncated, Garbled, Count };
    const auto fault = Fault(random.bounded(Count));
    // Decided before the route runs, so the request has no effect there. The other faults come
    // after the route has done its work.
    if (fault == Refused)
        return MarketResponse::error(503, "busy");

    MarketResponse response = usual(request);
    if (fault == FailedAfterwards) {
        response.status = 500;
    } else if (fault == CutOff) {
        response.cutOff = true;
    } else if (fault == Truncated) {
        response.headers.clear();
        // The + 1 lets the body stay whole at times, and keeps the bound above 0 for an empty one.
        response.body.truncate(random.bounded(response.body.size() + 1));
    } else {
        const QJsonValue json = garbled(QJsonDocument::fromJson(response.body).object(), random);
        // A document holds an object or an array only, so plain junk such as -1 gives an empty
        // body.
        response.body = QJsonDocument::fromVariant(json.toVariant()).toJson();
    }
    return response;
}

void makeMarketFaulty(LocalMarket &market, unsigned seed)
{
    const auto count = std::make_shared<std::atomic<unsigned>>(0);
    market.setOverride([=](const MarketRequest &request, const LocalMarket::Route &usual) {
        // One for each request, because several threads answer at once.
        QRandomGenerator random({seed, ++*count});
        const MarketResponse response = random.bounded(kFaultOneIn) == 0
            ? faultyAnswer(request, usual, random)
            : usual(request);

        if (random.bounded(kStallOneIn) == 0)
            QThread::msleep(kTimeoutMs + kMaxDelayMs);
        else if (random.bounded(kDelayOneIn) == 0)
            QThread::msleep(random.bounded(kMaxDelayMs));
        return response;
    });
}

void answerFaultily(const KCloudCall &call, bool ok, QByteArray reply, QRandomGenerator &random)
{
    if (random.bounded(kFaultOneIn) == 0 && !reply.isEmpty()) {
        // The edges of a signed number, wherever in it they land.
        const QByteArray edges("\x00\x7f\x80\xff", 4);
        reply[random.bounded(reply.size())] = edges.at(random.bounded(edges.size()));
        // A damaged reply is still reported as a success three times in four, and a failure never
        // becomes one.
        ok = ok && random.bounded(4) > 0;
    }

    const int delayMs = random.bounded(kDelayOneIn) == 0 ? random.bounded(kMaxDelayMs) : 0;
    // Even without a delay the answer comes from the event loop, after this function has returned.
    QTimer::singleShot(
        delayMs, QCoreApplication::instance(),
        [call, ok, reply, work = std::make_shared<KBackgroundWork>()] { call.answer(ok, reply); });
}

// It accepts every call and answers it: the drive's callers have no time-out.
void makeDriveFaulty(LocalDrive &drive, unsigned seed)
{
    // One generator serves all calls, so the draws depend on the order of the replies.
    const auto random = std::make_shared<QRandomGenerator>(seed);
    drive.setOverride([random](const KCloudCall &call, const KCloudService &usual) {
        // The usual service gets the call with another answer function, which may alter the reply
        // before passing it on.
        return usual({call.method, call.argument, [=](bool ok, const QByteArray &reply) {
                          answerFaultily(call, ok, reply, *random);
                      }});
    });
}

} // namespace

void makeServicesFaulty(Suite &suite, unsigned seed)
{
    setPluginSetting("network/timeoutMs", kTimeoutMs);
    makeMarketFaulty(*suite.market(), seed);
    makeDriveFaulty(suite.drive(), seed);
}
