#pragma once

#include "market/localmarket.h"

#include <tlxlite/core/kcoreapplication.h>

#include <memory>

class KLocalAccount;

// The office suite as the module meets it: the application object, and the services behind it.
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

    KCoreApplication &application() { return *m_application; }
    KLocalAccount &account() { return *m_application->localAccount(); }

    // Null when the options name another marketplace.
    LocalMarket *market() { return m_market.get(); }

    // These return once the change has been announced.
    void signIn();
    void signOut();

    // Makes the application emit aboutToQuit, once. The destructor does so at the latest.
    void quit();

private:
    char m_programName[12] = "vantil-host";
    char *m_argv[2] = {m_programName, nullptr};
    int m_argc = 1;

    std::unique_ptr<LocalMarket> m_market;
    std::unique_ptr<KCoreApplication> m_application;
    bool m_hasQuit = false;
};
