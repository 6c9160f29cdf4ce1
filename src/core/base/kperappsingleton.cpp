#include "kperappsingleton.h"

namespace vantil::base {

std::atomic<bool> KPerAppSingletonBase::s_quitting{false};

// Made when the module is loaded. Without it, a quit that comes before any singleton exists would
// go unseen, and the first getter after it would bring an instance to life.
class KPerAppSingletonBase::QuitWatch
{
public:
    QuitWatch()
    {
        if (const QCoreApplication *application = QCoreApplication::instance()) {
            m_context = std::make_unique<QObject>();
            m_context->moveToThread(application->thread());
            QObject::connect(application, &QCoreApplication::aboutToQuit, m_context.get(),
                             [] { s_quitting = true; });
        }
    }

private:
    // Ends the connection when the module is unloaded before the application object.
    std::unique_ptr<QObject> m_context;
};

KPerAppSingletonBase::QuitWatch KPerAppSingletonBase::s_quitWatch;

} // namespace vantil::base
