#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Scripts = PlainApplicationTest;

// The scripts find no program but the few that reading their own comment needs, so one that went on
// to install or build would fail.
TEST_F(Scripts, AnswerHelpWithTheirUsageBeforeDoingAnything)
{
    QTemporaryDir programs;
    for (const char *name : {"bash", "dirname", "sed"})
        ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(name), programs.filePath(name)));
    QProcessEnvironment environment;
    environment.insert("PATH", programs.path());

    const QStringList lines[] = {
        {"build", "--help"},  {"test", "--help"},  {"test", "asan", "-R", "Frames", "-h"},
        {"format", "--help"}, {"bench", "--help"}, {"run", "--help"},
    };
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        QProcess script;
        script.setProcessEnvironment(environment);
        script.start(SCRIPTS_FOLDER "/" + line.first(), line.mid(1));
        ASSERT_TRUE(script.waitForFinished(kWaitTimeoutMs));
        EXPECT_EQ(script.exitCode(), 0);
        EXPECT_THAT(script.readAllStandardOutput().toStdString(),
                    testing::StartsWith("Usage: scripts/" + line.first().toStdString() + " "));
        EXPECT_EQ(script.readAllStandardError().toStdString(), "");
    }
}

QString helpOf(const QString &program)
{
    QProcess process;
    process.start(program, {"--help"});
    EXPECT_TRUE(process.waitForFinished(kWaitTimeoutMs));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// It answers before the host is built, so that it carries a copy of what the host would answer.
TEST_F(Scripts, RunGivesTheHostsCommandsAndOptions)
{
    const QString hostHelp = helpOf(zorn::dirs::frameworks("vantil-host"));
    const int commands = hostHelp.indexOf("\nCommands:\n");
    ASSERT_GT(commands, 0);
    EXPECT_THAT(helpOf(SCRIPTS_FOLDER "/run").toStdString(),
                testing::EndsWith(hostHelp.mid(commands).toStdString()));
}

} // namespace
