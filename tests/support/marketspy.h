#pragma once

#include "market/localmarket.h"

#include <QSemaphore>

#include <memory>

// Sits on the local marketplace's override: notes every request, and lets a test answer some of
// them itself. A request is picked by a piece of its path; the rule added last wins.
class MarketSpy
{
public:
    // Keeps requests waiting in the server until it is opened, at the latest by the spy's end.
    class Hold
    {
    public:
        void open() const { m_gate->release(); }

    private:
        friend class MarketSpy;
        std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    };

    explicit MarketSpy(LocalMarket &market);
    ~MarketSpy();

    // The override runs on one of the server's threads.
    void intercept(const QString &pathPiece, LocalMarket::Override override);
    void answer(const QString &pathPiece, const MarketResponse &response);
    void cutOff(const QString &pathPiece);
    Hold hold(const QString &pathPiece);
    // Back to the usual answers.
    void forgetRules();

    // Those that have arrived, answered or not, oldest first.
    QList<MarketRequest> requests(const QString &pathPiece = {}) const;
    [[nodiscard]] bool waitForRequests(const QString &pathPiece, int count = 1) const;

private:
    struct State;

    std::shared_ptr<State> m_state;
    QList<Hold> m_holds;
};
