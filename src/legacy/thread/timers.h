#pragma once

#include <QObject>

#include <functional>

namespace vantil::base {

// A function as a slot that fires once and then deletes itself.
class KFunctionSingleSlot : public QObject
{
    Q_OBJECT

public:
    explicit KFunctionSingleSlot(std::function<void()> function);

public slots:
    void onTrigger();

private:
    std::function<void()> m_function;
};

// Runs the function once, after the delay, on the calling thread. Returns the timer's id.
int startSingleShotTimer(int ms, std::function<void()> function);

// A trigger that runs the function ms after the first call made while it is idle. Calls made until
// the function has returned are merged into that one.
std::function<void()> makeThrottledCall(std::function<void()> function, int ms);

} // namespace vantil::base
