#pragma once

#include "market/localmarket.h"

#include <khalvard/khalvapplication.h>

#include <memory>

class KLocalAccount;
class LocalDrive;

// The office suite as the module meets it: the application object, a main window, and the services
// behind them.
class Suite
{
public:
    struct Options
    {
        QString appName = "orvi";
        // Where every domain points. When it is empty, a local marketplace is started.
        QString marketUrl;
    };

    explicit Suite(const Options &options);
    ~Suite();

    KHalvApplication &application() { return *m_application; }
    // Never shown. A web page that is its child opens its documents here.
    KHalvMainWindow &mainWindow() { return *m_application->mainWindows().constFirst(); }
    KLocalAccount &account() { return *m_application->localAccount(); }

    // Null when the options name another marketplace.
    LocalMarket *market() { return m_market.get(); }
    LocalDrive &drive() { return *m_drive; }

    // These return once the change has been announced.
    void signIn();
    void signOut();

    // Runs until the last window is closed, which quits the application.
    int exec();

    // Makes the application emit aboutToQuit, once. The destructor does so at the latest.
    void quit();

private:
    char m_programName[12] = "vantil-host";
    char *m_argv[2] = {m_programName, nullptr};
    int m_argc = 1;

    std::unique_ptr<LocalMarket> m_market;
    std::unique_ptr<KHalvApplication> m_application;
    std::unique_ptr<LocalDrive> m_drive;
    bool m_hasQuit = false;
};
