#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace vantil::base {

using PromiseCallback = std::function<void()>;

// A step does its work, at once or later, and then calls one of the two, once.
using PromiseStep =
    std::function<void(const PromiseCallback &resolve, const PromiseCallback &reject)>;

// Chains asynchronous steps. Each hop is a later turn of the calling thread's event loop.
//
//     KPromise::create(fetch)->then(store)->then(announce, apologise)->start();
//
// A started promise owns itself. It is deleted when its chain ends, and also when a step lets go of
// both its callbacks without calling either, as a KContextBinder does whose owner is gone.
class KPromise : public QObject
{
public:
    static KPromise *create(PromiseStep step);

    // Begins with steps that run side by side: the first link follows when all of them have
    // resolved, its failure handler when the first of them rejects.
    static KPromise *all(QList<PromiseStep> steps);

    // A step that calls the function and resolves.
    static PromiseStep fromFunction(std::function<void()> function);

    // The step runs when the link before it resolves, onFail when that link rejects. Without onFail
    // a rejection ends the chain.
    KPromise *then(PromiseStep step, PromiseStep onFail = {});

    KPromise *start();

private:
    class Run;

    struct Link
    {
        PromiseStep step;
        PromiseStep onFail;
    };

    KPromise() = default;

    QList<PromiseStep> m_group;
    QList<Link> m_chain;
};

} // namespace vantil::base
