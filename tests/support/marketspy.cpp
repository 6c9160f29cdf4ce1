#include "marketspy.h"

#include "suite/waiting.h"

// Shared with the server's threads, which may outlast the spy.
struct MarketSpy::State
{
    struct Rule
    {
        QString pathPiece;
        LocalMarket::Override override;
    };

    LocalMarket::Override note(const MarketRequest &request)
    {
        const QMutexLocker lock(&mutex);
        requests.append(request);
        for (const Rule &rule : qAsConst(rules)) {
            if (request.path.contains(rule.pathPiece))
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

void MarketSpy::intercept(const QString &pathPiece, LocalMarket::Override override)
{
    const QMutexLocker lock(&m_state->mutex);
    m_state->rules.prepend({pathPiece, std::move(override)});
}

void MarketSpy::answer(const QString &pathPiece, const MarketResponse &response)
{
    intercept(pathPiece, [response](const auto &, const auto &) { return response; });
}

void MarketSpy::cutOff(const QString &pathPiece)
{
    intercept(pathPiece, [](const MarketRequest &request, const LocalMarket::Route &usual) {
        MarketResponse response = usual(request);
        response.cutOff = true;
        return response;
    });
}

MarketSpy::Hold MarketSpy::hold(const QString &pathPiece)
{
    Hold hold;
    m_holds.append(hold);
    intercept(pathPiece, [hold](const MarketRequest &request, const LocalMarket::Route &usual) {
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

QList<MarketRequest> MarketSpy::requests(const QString &pathPiece) const
{
    const QMutexLocker lock(&m_state->mutex);
    QList<MarketRequest> matching;
    for (const MarketRequest &request : qAsConst(m_state->requests)) {
        if (request.path.contains(pathPiece))
            matching.append(request);
    }
    return matching;
}

bool MarketSpy::waitForRequests(const QString &pathPiece, int count) const
{
    return waitUntil([&] { return requests(pathPiece).size() >= count; });
}
