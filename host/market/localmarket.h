#pragma once

#include "marketmessages.h"

#include <QMutex>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// The marketplace's web services, on a free port of 127.0.0.1. What it stores lies in real files,
// so a later run finds it again. Routes and the override run on the server's threads, several at
// once.
class LocalMarket
{
    Q_DISABLE_COPY_MOVE(LocalMarket)

public:
    using Route = std::function<MarketResponse(const MarketRequest &)>;
    using Override = std::function<MarketResponse(const MarketRequest &, const Route &usual)>;

    explicit LocalMarket(QString folder);
    ~LocalMarket();

    // Without a final slash.
    QString url() const { return m_url; }
    QString folder() const { return m_folder; }

    // Answers every request in place of the routes, which it may still consult: this is how faults
    // are made. An empty function takes it away.
    void setOverride(Override override);

    // For routes.h, before the server listens. The pattern has to match the whole path.
    void addRoute(const QString &method, const QString &pattern, Route route);

private:
    struct Entry
    {
        QString method;
        QRegularExpression pattern;
        Route route;
    };

    void listen();
    MarketResponse answer(const MarketRequest &request);
    MarketResponse route(MarketRequest request) const;

    const QString m_folder;
    QString m_url;
    QList<Entry> m_routes;

    QMutex m_overrideMutex;
    Override m_override;

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
};
