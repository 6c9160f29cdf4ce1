#include "kpromise.h"

#include <QTimer>

#include <memory>
#include <utility>

namespace vantil::base {

// A started promise. The callbacks that its steps are given share it, and nothing else holds it.
class KPromise::Run : public std::enable_shared_from_this<Run>
{
public:
    explicit Run(KPromise *promise)
        : m_promise(promise)
        , m_unresolved(promise->m_group.size())
    {
    }

    void begin()
    {
        if (m_promise->m_group.isEmpty())
            hopTo(0, &Link::step)();
        else
            deferred([this] { runGroup(); })();
    }

private:
    // A callback that has the function called on a later turn, unless the chain has ended by then.
    template<typename Function>
    PromiseCallback deferred(Function function)
    {
        return [self = shared_from_this(), function] {
            QTimer::singleShot(0, [self, function] {
                if (self->m_promise)
                    function();
            });
        };
    }

    PromiseCallback hopTo(int index, PromiseStep Link::*branch)
    {
        return deferred([this, index, branch] { runLink(index, branch); });
    }

    void runLink(int index, PromiseStep Link::*branch)
    {
        const PromiseStep step = m_promise->m_chain.value(index).*branch;
        if (step)
            step(hopTo(index + 1, &Link::step), hopTo(index + 1, &Link::onFail));
        else
            m_promise.reset();
    }

    void runGroup()
    {
        const PromiseCallback resolveOne = deferred([this] {
            if (--m_unresolved == 0)
                runLink(0, &Link::step);
        });
        const PromiseCallback rejectOnce = deferred([this] {
            if (!std::exchange(m_rejected, true))
                runLink(0, &Link::onFail);
        });

        const QList<PromiseStep> group = m_promise->m_group;
        for (const PromiseStep &step : group)
            step(resolveOne, rejectOnce);
    }

    std::unique_ptr<KPromise> m_promise;
    int m_unresolved;
    bool m_rejected = false;
};

KPromise *KPromise::create(PromiseStep step)
{
    return (new KPromise)->then(std::move(step));
}

KPromise *KPromise::all(QList<PromiseStep> steps)
{
    auto *promise = new KPromise;
    promise->m_group = std::move(steps);
    return promise;
}

PromiseStep KPromise::fromFunction(std::function<void()> function)
{
    return
        [function = std::move(function)](const PromiseCallback &resolve, const PromiseCallback &) {
            function();
            resolve();
        };
}

KPromise *KPromise::then(PromiseStep step, PromiseStep onFail)
{
    m_chain.append({std::move(step), std::move(onFail)});
    return this;
}

KPromise *KPromise::start()
{
    std::make_shared<Run>(this)->begin();
    return this;
}

} // namespace vantil::base
