#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QProcess>
#include <QTcpServer>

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

TEST_F(HostStart, RefusesAHomeThatCannotBeMadeOrWrittenAndNamesIt)
{
    const QString file = scratchPath("file");
    ASSERT_TRUE(writeFile(file, "not a folder"));
    const QString shots = scratchPath("shots");
    const QList<QStringList> everyHomeCommand = {{"page"}, {"panels", "--screenshot", shots}};

    const struct
    {
        const char *name;
        const char *variable;
        QString value;
        QString home;
        QList<QStringList> commands;
    } rows[] = {
        {"a file", "VANTIL_HOME", file, file, everyHomeCommand},
        {"a folder under a file", "VANTIL_HOME", file + "/home", file + "/home", everyHomeCommand},
        {"a folder that takes no file", "VANTIL_HOME", "/proc", "/proc", everyHomeCommand},
        {"a folder that cannot be made", "VANTIL_HOME", "/proc/vantil", "/proc/vantil",
         everyHomeCommand},
        {"the tour's, in a temporary folder that is a file",
         "TMPDIR",
         file,
         file + "/vantil-XXXXXX",
         {{}}},
    };
    for (const auto &row : rows) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(row.variable, row.value);
        for (const QStringList &arguments : row.commands) {
            SCOPED_TRACE(row.name + (": " + arguments.join(' ')).toStdString());
            const Outcome outcome = runHost(arguments, environment);
            EXPECT_EQ(outcome.status, EXIT_FAILURE);
            EXPECT_EQ(outcome.output, "");
            EXPECT_THAT(outcome.errors.toStdString(),
                        testing::StartsWith(
                            ("vantil-host: Cannot make or write the home " + row.home + ": ")
                                .toStdString()));
            EXPECT_TRUE(outcome.errors.endsWith(".\n") && outcome.errors.count('\n') == 1);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(shots));
}

TEST_F(HostStart, ATourThatFailsShowsTheEndOfTheLogThatGoesWithItsHome)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString market = "http://127.0.0.1:" + QString::number(closed.serverPort());
    closed.close();

    const Outcome outcome = runHost({"--market", market}, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(outcome.status, EXIT_FAILURE);
    EXPECT_THAT(outcome.output.toStdString(), testing::HasSubstr("\nFAIL  "));

    const QRegularExpressionMatch heading =
        QRegularExpression("^The last lines of (/\\S+/log\\.txt), before the tour's home is "
                           "removed:\n((  [^\n]*\n){1,20})$")
            .match(outcome.errors);
    ASSERT_TRUE(heading.hasMatch()) << outcome.errors;
    // What the tour's own lines do not say.
    EXPECT_THAT(heading.captured(2).toStdString(), testing::HasSubstr("Connection refused"));
    EXPECT_FALSE(QFileInfo::exists(heading.captured(1)));
}

} // namespace
