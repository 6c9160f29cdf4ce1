// The program behind PeerProcess. It writes a line when it is ready and quits when its input ends.

#include "suite/broadcasts.h"
#include "suite/waiting.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    const BroadcastHandler pings("ping");
    QObject::connect(&pings, &BroadcastHandler::received,
                     [](const QVariantMap &data) { broadcast("pong", data); });
    // The module opens its window in the background.
    if (!waitUntilIdle())
        return EXIT_FAILURE;

    std::puts("ready");
    std::fflush(stdout);

    const QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
