#include "suite.h"

#include "drive/localdrive.h"
#include "waiting.h"

#include <tlxlite/account/klocalaccount.h>
#include <zorn/dirs.h>
#include <zorn/domains.h>

#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr const char *kDomainKeys[] = {"vantilapiorvo", "drive", "plus", "plussvr", "storage"};

void changeAccount(KLocalAccount &account, void (KLocalAccount::*change)())
{
    const QObject context;
    const CallLog<> announced;
    QObject::connect(&account, &KLocalAccount::stateChanged, &context, announced);
    (account.*change)();
    if (!announced.wait())
        qFatal("the local account does not answer");
}

// Qt tries these in turn, so that a display that is named but cannot be opened, as over ssh
// without forwarding or where the variable is stale, leaves the host drawing offscreen.
constexpr char kDisplayOrOffscreen[] = "xcb;offscreen";

// The offscreen platform warns of each thing that it cannot do to a window that nobody sees, and
// the display's plug-in of a display that it cannot open, which the host says in its own words.
void printUnlessAboutNoDisplay(QtMsgType type, const QMessageLogContext &context,
                               const QString &text)
{
    constexpr const char *kExpected[] = {
        "This plugin does not support",
        "could not connect to display",
        "Could not load the Qt platform plugin \"xcb\"",
    };
    for (const char *expected : kExpected) {
        if (text.startsWith(QLatin1String(expected)))
            return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
}

// Without a desktop session, show nothing rather than fail or complain. True when a display is
// named, which the application then tries first.
bool allowForNoDesktop()
{
    bool triesDisplay = false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        triesDisplay = !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", triesDisplay ? kDisplayOrOffscreen : "offscreen");
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" || triesDisplay)
        qInstallMessageHandler(printUnlessAboutNoDisplay);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(zorn::dirs::officeHome() + "/run"));
    return triesDisplay;
}

// Qt's offscreen platform never deletes its screen. While this points to it, the leak checker does
// not count it. A suppression for it could hide a leak of ours.
QScreen *volatile undeletedScreen = nullptr;

void keepScreenReachable()
{
    undeletedScreen = QGuiApplication::primaryScreen();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepScreenReachable)

Suite::Suite(const Options &options)
{
    QDir().mkpath(zorn::dirs::officeHome());
    const bool triesDisplay = allowForNoDesktop();
    QCoreApplication::setApplicationName(options.appName);
    m_application = std::make_unique<KHalvApplication>(m_argc, m_argv);
    if (triesDisplay && QGuiApplication::platformName() == "offscreen") {
        const QString display = qEnvironmentVariable("DISPLAY");
        std::fprintf(stderr, "%s: Cannot open %s, so nothing is shown.\n", m_programName,
                     qUtf8Printable(display.isEmpty() ? "a display" : "the display " + display));
    }
    m_application->createMainWindow(KHalvMainWindow::SharedWindow);
    m_drive = std::make_unique<LocalDrive>(zorn::dirs::officeHome() + "/drive", account(),
                                           *m_application->cloudSvrProxy());

    if (options.marketUrl.isEmpty())
        m_market = std::make_unique<LocalMarket>(zorn::dirs::officeHome() + "/market");
    for (const char *key : kDomainKeys)
        zorn::domains::setUrl(key, m_market ? m_market->url() : options.marketUrl);
}

Suite::~Suite()
{
    quit();
}

void Suite::signIn()
{
    changeAccount(account(), &KLocalAccount::signIn);
}

void Suite::signOut()
{
    changeAccount(account(), &KLocalAccount::signOut);
}

int Suite::exec()
{
    m_hasQuit = true;
    return QCoreApplication::exec();
}

void Suite::quit()
{
    if (m_hasQuit)
        return;
    QTimer::singleShot(0, m_application.get(), &QCoreApplication::quit);
    exec();
}
