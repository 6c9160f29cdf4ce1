#include "kperappsingleton.h"

namespace vantil::base {

std::atomic<bool> KPerAppSingletonBase::s_quitting{false};

namespace {

// Ends the connection when the module is unloaded before the application object.
std::unique_ptr<QObject> s_quitContext;

} // namespace

// Without it, a quit that comes before any singleton exists would go unseen, and the first getter
// after it would bring an instance to life. Qt runs it as the application object is made, or at
// once when the module is loaded under one, on whatever thread loads it.
void watchTheQuit()
{
    const QCoreApplication *application = QCoreApplication::instance();
    auto context = std::make_unique<QObject>();
    context->moveToThread(application->thread());
    QObject::connect(application, &QCoreApplication::aboutToQuit, context.get(),
                     [] { KPerAppSingletonBase::s_quitting = true; });
    s_quitContext = std::move(context);
}

// Qt keeps the function for every application object made later in the process; the suite makes
// one.
Q_COREAPP_STARTUP_FUNCTION(watchTheQuit)

} // namespace vantil::base
