#include "webicon.h"

#include <tlxlite/network/khttptransfer.h>

#include <QIconEngine>

#include <memory>

namespace {

class WebIconEngine : public QIconEngine
{
public:
    explicit WebIconEngine(const QUrl &url)
    {
        KHttpRequest request;
        request.url = url;
        const auto keep = [icon = m_icon](const KHttpResponse &response) {
            *icon = QPixmap::fromImage(QImage::fromData(response.body));
        };
        KHttpTransfer::start(request, keep, {});
    }

    QIconEngine *clone() const override { return new WebIconEngine(*this); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon->pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_icon->paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    std::shared_ptr<QIcon> m_icon = std::make_shared<QIcon>();
};

} // namespace

QIcon webIcon(const QUrl &url)
{
    return QIcon(new WebIconEngine(url));
}
