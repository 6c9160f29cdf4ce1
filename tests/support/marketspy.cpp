#include "marketspy.h"

#include "suite/waiting.h"

RequestPattern::RequestPattern(QString pathPiece, QByteArray bodyPiece)
    : m_pathPiece(std::move(pathPiece))
    , m_bodyPiece(std::move(bodyPiece))
{
}

RequestPattern::RequestPattern(const char *pathPiece)
    : m_pathPiece(pathPiece)
{
}

bool RequestPattern::matches(const MarketRequest &request) const
{
    return request.path.contains(m_pathPiece) && request.body.contains(m_bodyPiece);
}

// Shared with the server's threads, which may outlast the spy.
struct MarketSpy::State
{
    struct Rule
    {
        RequestPattern pattern;
        LocalMarket::Override override;
    };

    LocalMarket::Override note(const MarketRequest &request)
    {
        const QMutexLocker lock(&mutex);
        requests.append(request);
        for (const Rule &rule : qAsConst(rules)) {
            if (rule.pattern.matches(request))
                return rule.override;
        }
        return {};
    }

    QMutex mutex;
    QList<Rule> rules;
    QList<MarketRequest> requests;
};

MarketSpy::MarketSpy(LocalMarket &market)
    : m_state(std::make_shared<State>())
{
    market.setOverride(
        [state = m_state](const MarketRequest &request, const LocalMarket::Route &usual) {
            const LocalMarket::Override override = state->note(request);
            return override ? override(request, usual) : usual(request);
        });
}

MarketSpy::~MarketSpy()
{
    for (const Hold &hold : qAsConst(m_holds))
        hold.open();
}

void MarketSpy::intercept(const RequestPattern &pattern, LocalMarket::Override override)
{
    const QMutexLocker lock(&m_state->mutex);
    m_state->rules.prepend({pattern, std::move(override)});
}

void MarketSpy::answer(const RequestPattern &pattern, const MarketResponse &response)
{
    intercept(pattern, [response](const auto &, const auto &) { return response; });
}

void MarketSpy::cutOff(const RequestPattern &pattern)
{
    intercept(pattern, [](const MarketRequest &request, const LocalMarket::Route &usual) {
        MarketResponse response = usual(request);
        response.cutOff = true;
        return response;
    });
}

MarketSpy::Hold MarketSpy::hold(const RequestPattern &pattern)
{
    Hold hold;
    m_holds.append(hold);
    intercept(pattern, [hold](const MarketRequest &request, const LocalMarket::Route &usual) {
        // Each request that passes leaves the gate open for the next.
        hold.m_gate->acquire();
        hold.open();
        return usual(request);
    });
    return hold;
}

void MarketSpy::forgetRules()
{
    const QMutexLocker lock(&m_state->mutex);
    m_state->rules.clear();
}

QList<MarketRequest> MarketSpy::requests(const RequestPattern &pattern) const
{
    const QMutexLocker lock(&m_state->mutex);
    QList<MarketRequest> matching;
    for (const MarketRequest &request : qAsConst(m_state->requests)) {
        if (pattern.matches(request))
            matching.append(request);
    }
    return matching;
}

bool MarketSpy::waitForRequests(const RequestPattern &pattern, int count) const
{
    return waitUntil([&] { return requests(pattern).size() >= count; });
}
