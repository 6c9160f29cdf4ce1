#pragma once

#include <functional>
#include <utility>

// Undoes what a request has made at a service. The cancel may come before the reply that tells what
// there is to undo, so a step shares this with its request's callback, which outlives the step. The
// undoing happens once, as soon as both have come.
class KUgcRollback
{
public:
    void provide(std::function<void()> undo)
    {
        m_undo = std::move(undo);
        runIfDue();
    }

    void request()
    {
        m_requested = true;
        runIfDue();
    }

private:
    void runIfDue()
    {
        if (m_requested && m_undo)
            std::exchange(m_undo, {})();
    }

    std::function<void()> m_undo;
    bool m_requested = false;
};
