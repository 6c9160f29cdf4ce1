#include "timers.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <memory>

namespace vantil::base {

KFunctionSingleSlot::KFunctionSingleSlot(std::function<void()> function)
    : m_function(std::move(function))
{
}

void KFunctionSingleSlot::onTrigger()
{
    if (m_function)
        m_function();
    deleteLater();
}

int startSingleShotTimer(int ms, std::function<void()> function)
{
    auto *slot = new KFunctionSingleSlot(std::move(function));
    // A timer that has not fired when its event loop goes would otherwise stay for ever.
    slot->setParent(QAbstractEventDispatcher::instance());

    auto *timer = new QTimer(slot);
    QObject::connect(timer, &QTimer::timeout, slot, &KFunctionSingleSlot::onTrigger);
    timer->setSingleShot(true);
    timer->start(ms);
    return timer->timerId();
}

std::function<void()> makeThrottledCall(std::function<void()> function, int ms)
{
    return [function = std::move(function), ms, timerId = std::make_shared<int>(0)] {
        if (*timerId != 0)
            return;
        *timerId = startSingleShotTimer(ms, [function, timerId] {
            function();
            *timerId = 0;
        });
    };
}

} // namespace vantil::base
