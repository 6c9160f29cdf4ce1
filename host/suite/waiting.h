#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

// Only ever reached when something is wrong.
constexpr int kWaitTimeoutMs = 30000;
constexpr int kNoTimeout = -1;

// Runs the event loop until the condition holds. False when the time runs out first.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition,
                             int timeoutMs = kWaitTimeoutMs);

// Runs the event loop until no call is queued and no thread or transfer is at work. Timers that
// have yet to fire do not count.
[[nodiscard]] bool waitUntilIdle(int timeoutMs = kWaitTimeoutMs);

// A callback that keeps the arguments of its calls. Its copies share them.
//
//     CallLog<QString, bool> done;
//     start(done);
//     if (done.wait()) use(done.last<0>());
template<typename... Args>
class CallLog
{
public:
    using Call = std::tuple<Args...>;

    void operator()(const Args &...args) const { m_calls->emplace_back(args...); }

    const std::vector<Call> &calls() const { return *m_calls; }
    int count() const { return int(m_calls->size()); }

    template<size_t Index>
    auto last() const
    {
        return std::get<Index>(m_calls->at(m_calls->size() - 1));
    }

    [[nodiscard]] bool wait(int calls = 1) const
    {
        return waitUntil([&] { return count() >= calls; });
    }

private:
    std::shared_ptr<std::vector<Call>> m_calls = std::make_shared<std::vector<Call>>();
};
