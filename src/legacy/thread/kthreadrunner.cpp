#include "kthreadrunner.h"

namespace vantil::base {

QString threadRunnerTypeName(KThreadRunnerType type)
{
    switch (type) {
    case KThreadRunnerType::Default:
        return QStringLiteral("default");
    case KThreadRunnerType::Ui:
        return QStringLiteral("ui");
    case KThreadRunnerType::Message:
        return QStringLiteral("message");
    case KThreadRunnerType::NewThread:
        return QStringLiteral("new_thread");
    }
    return {};
}

KThreadRunner::KThreadRunner(KThreadRunnerType type)
    : m_type(type)
{
}

bool KThreadRunner::init()
{
    return true;
}

QString KThreadRunner::name() const
{
    return threadRunnerTypeName(m_type);
}

void KThreadRunner::addListener(QObject *listener)
{
    const QMutexLocker lock(&m_mutex);
    if (!listener || m_listeners.contains(listener))
        return;
    m_listeners.append(listener);

    // Holds back the listener's end while another thread is delivering to it.
    connect(
        listener, &QObject::destroyed, this, [this] { removeListener(nullptr); },
        Qt::DirectConnection);
}

void KThreadRunner::removeListener(QObject *listener)
{
    const QMutexLocker lock(&m_mutex);
    m_listeners.removeAll(listener);
}

void KThreadRunner::notify(const QVariantMap &message, const std::shared_ptr<void> &receipt)
{
    const QMutexLocker lock(&m_mutex);
    for (QObject *listener : qAsConst(m_listeners)) {
        if (!listener)
            continue;
        const bool direct = listener->property("threadrunner_sync").toBool();
        QMetaObject::invokeMethod(listener, "threadRunnerNotify",
                                  direct ? Qt::DirectConnection : Qt::QueuedConnection,
                                  Q_ARG(QVariantMap, message));
        // Queued for the same object, so that it runs after the call, or goes with the object.
        if (!direct && receipt)
            QMetaObject::invokeMethod(
                listener, [receipt] {}, Qt::QueuedConnection);
    }
}

KThreadTaskPoster *KLazyPoster::operator->()
{
    const QMutexLocker lock(&m_mutex);
    if (!m_poster)
        m_poster = std::make_unique<KThreadTaskPoster>(nullptr);
    return m_poster.get();
}

void KLazyPoster::reset()
{
    QMutexLocker lock(&m_mutex);
    const std::unique_ptr<KThreadTaskPoster> poster = std::move(m_poster);
    lock.unlock();
}

} // namespace vantil::base
