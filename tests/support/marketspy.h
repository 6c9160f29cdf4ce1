#pragma once

#include "market/localmarket.h"

#include <QSemaphore>

#include <memory>

// Picks requests by a piece of their path and, where that is not enough, a piece of their body.
class RequestPattern
{
public:
    RequestPattern(QString pathPiece = {}, QByteArray bodyPiece = {});
    RequestPattern(const char *pathPiece);

    bool matches(const MarketRequest &request) const;

private:
    QString m_pathPiece;
    QByteArray m_bodyPiece;
};

// Sits on the local marketplace's override: notes every request, and lets a test answer some of
// them itself. The rule added last wins.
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
    void intercept(const RequestPattern &pattern, LocalMarket::Override override);
    void answer(const RequestPattern &pattern, const MarketResponse &response);
    void cutOff(const RequestPattern &pattern);
    Hold hold(const RequestPattern &pattern);
    // Back to the usual answers.
    void forgetRules();

    // Those that have arrived, answered or not, oldest first.
    QList<MarketRequest> requests(const RequestPattern &pattern = {}) const;
    [[nodiscard]] bool waitForRequests(const RequestPattern &pattern, int count = 1) const;

private:
    struct State;

    std::shared_ptr<State> m_state;
    QList<Hold> m_holds;
};
