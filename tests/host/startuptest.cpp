#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QProcess>

namespace {

using HostStart = PlainApplicationTest;

struct Outcome
{
    int status = -1;
    QString output;
    QString errors;
};

// The host with no input, run to its end.
Outcome runHost(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(zorn::dirs::frameworks("vantil-host"), arguments);
    host.closeWriteChannel();
    EXPECT_TRUE(host.waitForFinished(kWaitTimeoutMs));
    Outcome outcome{host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
                    QString::fromUtf8(host.readAllStandardError())};
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << outcome.errors;
    return outcome;
}

TEST_F(HostStart, DrawsOffscreenWhereTheNamedDisplayCannotBeOpened)
{
    const QString display = scratchPath("no-display") + ":0";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", display);
    const QString notice =
        "vantil-host: Cannot open the display " + display + ", so nothing is shown.\n";

    const struct
    {
        QStringList arguments;
        int status;
        QString errors;
    } commands[] = {
        {{}, 0, notice},
        {{"page"}, 0, notice},
        {{"panels"},
         2,
         notice + "vantil-host: There is no usable display: use --screenshot DIR.\n"},
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(command.arguments.join(' '));
        const Outcome outcome = runHost(command.arguments, environment);
        EXPECT_EQ(outcome.status, command.status);
        EXPECT_EQ(outcome.errors, command.errors);
    }
}

} // namespace
