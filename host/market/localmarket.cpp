#include "localmarket.h"

#include "routes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QUuid>

#include <httplib.h>

namespace {

constexpr char kAddress[] = "127.0.0.1";
constexpr size_t kThreadCount = 16;
constexpr int kMaxBodyInMemory = 1024 * 1024;
constexpr size_t kChunkSize = 256 * 1024;

MarketRequest toMarketRequest(const httplib::Request &from)
{
    MarketRequest request;
    request.method = QString::fromStdString(from.method);
    request.target = QString::fromStdString(from.target);
    request.path = QString::fromStdString(from.path);
    for (const auto &[name, value] : from.headers)
        request.headers.insert(QString::fromStdString(name).toLower(),
                               QString::fromStdString(value));
    return request;
}

// A large body goes to the spool file, a chunk at a time.
bool readBody(const httplib::ContentReader &reader, QFile &spool, MarketRequest &request)
{
    const auto spill = [&] {
        const bool written = (spool.isOpen() || spool.open(QIODevice::NewOnly))
            && spool.write(request.body) == request.body.size();
        request.body.clear();
        return written;
    };
    const bool complete = reader([&](const char *data, size_t size) {
        request.body.append(data, int(size));
        return request.body.size() <= kMaxBodyInMemory || spill();
    });
    if (!complete || !spool.isOpen())
        return complete;

    request.bodyFile = spool.fileName();
    return spill() && spool.flush();
}

std::shared_ptr<QIODevice> openContent(const MarketResponse &response)
{
    std::shared_ptr<QIODevice> content;
    if (response.file.isEmpty()) {
        auto buffer = std::make_shared<QBuffer>();
        buffer->setData(response.body);
        content = buffer;
    } else {
        content = std::make_shared<QFile>(response.file);
    }
    content->open(QIODevice::ReadOnly);
    return content;
}

void send(const MarketResponse &response, httplib::Response &to)
{
    const std::shared_ptr<QIODevice> content = openContent(response);
    // Another request may have deleted the file since its route found it.
    if (!content->isOpen())
        return send(MarketResponse::error(404, "notFound"), to);

    to.status = response.status;
    for (auto header = response.headers.begin(); header != response.headers.end(); ++header)
        to.set_header(header.key().toStdString(), header.value().toStdString());

    const auto size = size_t(content->size());
    if (size == 0 && !response.cutOff)
        return;

    const size_t end = response.cutOff ? size / 2 : size;
    const auto provide = [content, end](size_t offset, size_t, httplib::DataSink &sink) {
        const QByteArray chunk = content->read(qint64(std::min(kChunkSize, end - offset)));
        return !chunk.isEmpty() && sink.write(chunk.constData(), size_t(chunk.size()));
    };
    if (!response.unsized)
        return to.set_content_provider(std::max<size_t>(size, 1),
                                       response.contentType.toStdString(), provide);

    // The connection closes once the provider has given its last bytes.
    const auto provideUnsized = [provide, end](size_t offset, httplib::DataSink &sink) {
        if (offset < end)
            return provide(offset, 0, sink);
        sink.done();
        return true;
    };
    to.set_content_provider(response.contentType.toStdString(), provideUnsized);
}

} // namespace

LocalMarket::LocalMarket(QString folder)
    : m_folder(std::move(folder))
    , m_server(std::make_unique<httplib::Server>())
{
    QDir().mkpath(m_folder);
    addActivityRoutes(*this);
    addButtonRoutes(*this);
    addCalendarRoutes(*this);
    addDiagramRoutes(*this);
    addCloudToolsRoutes(*this);
    addCollectionRoutes(*this);
    addDownloadRoutes(*this);
    addObjectStorageRoutes(*this);
    listen();
}

LocalMarket::~LocalMarket()
{
    m_server->stop();
    m_listener.join();
}

void LocalMarket::setOverride(Override override)
{
    const QMutexLocker lock(&m_overrideMutex);
    m_override = std::move(override);
}

void LocalMarket::addRoute(const QString &method, const QString &pattern, Route route)
{
    m_routes.append({method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                     std::move(route)});
}

void LocalMarket::listen()
{
    const auto serve = [this](const httplib::Request &request, httplib::Response &response) {
        send(answer(toMarketRequest(request)), response);
    };
    const auto serveWithBody = [this](const httplib::Request &from, httplib::Response &response,
                                      const httplib::ContentReader &reader) {
        const QString spoolPath = m_folder + "/.body-" + QUuid::createUuid().toString(QUuid::Id128);
        const auto removeSpool = qScopeGuard([&] { QFile::remove(spoolPath); });
        QFile spool(spoolPath);

        MarketRequest request = toMarketRequest(from);
        const bool hasBody =
            from.has_header("Content-Length") || from.has_header("Transfer-Encoding");
        const bool isWhole =
            !from.is_multipart_form_data() && (!hasBody || readBody(reader, spool, request));
        send(isWhole ? answer(request) : MarketResponse::error(400, "badBody"), response);
    };
    m_server->Get(".*", serve)
        .Post(".*", serveWithBody)
        .Put(".*", serveWithBody)
        .Delete(".*", serveWithBody);

    // An open connection holds a thread, and would hold up the destructor.
    m_server->set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_tcp_nodelay(true);
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kThreadCount); };

    const int port = m_server->bind_to_any_port(kAddress);
    if (port < 0)
        qFatal("the local marketplace cannot listen on %s", kAddress);
    m_url = QStringLiteral("http://%1:%2").arg(kAddress).arg(port);

    m_listener = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() that came before this would be lost.
    while (!m_server->is_running())
        std::this_thread::yield();
}

MarketResponse LocalMarket::answer(const MarketRequest &request)
{
    QMutexLocker lock(&m_overrideMutex);
    const Override override = m_override;
    lock.unlock();

    const Route usual = [this](const MarketRequest &passed) { return route(passed); };
    return override ? override(request, usual) : usual(request);
}

MarketResponse LocalMarket::route(MarketRequest request) const
{
    for (const Entry &entry : m_routes) {
        const QRegularExpressionMatch match = entry.pattern.match(request.path);
        if (entry.method == request.method && match.hasMatch()) {
            request.captures = match.capturedTexts().mid(1);
            return entry.route(request);
        }
    }
    return MarketResponse::error(404, "notFound");
}
