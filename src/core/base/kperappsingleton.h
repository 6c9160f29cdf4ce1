#pragma once

#include <zorn/product.h>

#include <QCoreApplication>
#include <QMutex>

#include <atomic>
#include <map>
#include <memory>

namespace vantil::base {

class KPerAppSingletonBase
{
protected:
    // Shared by all the singletons, so that one first asked for after the quit answers null too.
    // Set at the quit whether or not any singleton exists by then, and whether the module was
    // loaded before or after the application object was made.
    static std::atomic<bool> s_quitting;

private:
    friend void watchTheQuit();
};

// One T for each host application that the process serves. All are deleted, on the GUI thread, when
// the application object emits aboutToQuit. A class uses it like this:
//
//     KFoo *KFoo::instance() { return KPerAppSingleton<KFoo>::instance(); }
template<typename T>
class KPerAppSingleton : KPerAppSingletonBase
{
public:
    // Null once the application has begun to quit. Any thread may call it.
    static T *instance()
    {
        // Tested before the lock is taken, because an instance's destructor may come here.
        if (s_quitting)
            return nullptr;

        static KPerAppSingleton singleton;
        return singleton.findOrCreate(zorn::appName());
    }

private:
    KPerAppSingleton()
    {
        if (const QCoreApplication *application = QCoreApplication::instance()) {
            m_guard.moveToThread(application->thread());
            QObject::connect(application, &QCoreApplication::aboutToQuit, &m_guard,
                             [this] { onAboutToQuit(); });
        }
    }

    // For a module that is unloaded without the application having quit.
    ~KPerAppSingleton() { onAboutToQuit(); }

    T *findOrCreate(const QString &appName)
    {
        const QMutexLocker lock(&m_mutex);
        if (s_quitting)
            return nullptr;

        std::unique_ptr<T> &entry = m_instances[appName];
        if (!entry)
            entry = createInstance();
        return entry.get();
    }

    std::unique_ptr<T> createInstance() const
    {
        auto created = std::make_unique<T>();
        if constexpr (std::is_base_of_v<QObject, T>)
            created->moveToThread(m_guard.thread());
        return created;
    }

    void onAboutToQuit()
    {
        const QMutexLocker lock(&m_mutex);
        s_quitting = true;
        m_instances.clear();
    }

    QMutex m_mutex;
    std::map<QString, std::unique_ptr<T>> m_instances;
    QObject m_guard;
};

} // namespace vantil::base
