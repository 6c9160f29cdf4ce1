/*
 * Runs the shell scripts as processes and checks how they answer a call for help and arguments
 * that they do not know. runWithoutTools() starts one with almost no programs on its PATH, so that
 * work beyond reading the arguments shows as an error. The last test compares the run script's
 * help with that of the built host.
 */
#include "support/suitetest.h"

#include <zorn/dirs.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Scripts = PlainApplicationTest;

struct Outcome
{
    int status = -1;
    std::string output;
    std::string errors;
};

// The scripts find no program but the few that reading their own comment needs, so one that went on
// to install or build would fail.
Outcome runWithoutTools(const QStringList &line)
{
    // Declared before the process, so it outlives it and the links are there as long as the script
    // runs.
    QTemporaryDir programs;
    for (const char *name : {"bash", "dirname", "sed"})
        EXPECT_TRUE(QFile::link(QStandardPaths::findExecutable(name), programs.filePath(name)));
    // Starts empty, so nothing of the test's own environment gets through.
    QProcessEnvironment environment;
    environment.insert("PATH", programs.path());

    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(SCRIPTS_FOLDER "/" + line.first(), line.mid(1));
    EXPECT_TRUE(script.waitForFinished(kWaitTimeoutMs));
    return {script.exitCode(), script.readAllStandardOutput().toStdString(),
            script.readAllStandardError().toStdString()};
}

std::string usageOf(const QStringList &line)
{
    // The space at the end keeps a script with a longer name from matching.
    return "Usage: scripts/" + line.first().toStdString() + " ";
}

TEST_F(Scripts, AnswerHelpWithTheirUsageBeforeDoingAnything)
{
    // Help counts after other arguments too, as in the line with -R.
    const QStringList lines[] = {
        {"build", "--help"},  {"test", "--help"},  {"test", "asan", "-R", "Frames", "-h"},
        {"format", "--help"}, {"bench", "--help"}, {"run", "--help"},
    };
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        const Outcome outcome = runWithoutTools(line);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.output, testing::StartsWith(usageOf(line)));
        EXPECT_EQ(outcome.errors, "");
    }
}

// Those that they know get as far as installing, which needs a program that is not there.
TEST_F(Scripts, RefuseAnArgumentThatTheyDoNotKnowBeforeDoingAnything)
{
    const struct
    {
        // The script's name, then its arguments, one each: 'page panels' is a single argument and
        // so an unknown command.
        QStringList line;
        // Null where the arguments are known and the script goes on to installing.
        const char *refusal;
    } lines[] = {
        {{"format", "--chek"}, "unknown argument '--chek'"},
        {{"format", "--check", "src"}, "unknown argument 'src'"},
        {{"format", "--check"}, nullptr},
        {{"build", "-j6"}, "unknown option '-j6'"},
        {{"build", "default", "-j", "6"}, "unknown option '-j'"},
        {{"build", "release"}, "unknown preset 'release'"},
        {{"build", "asan", "vantil-host"}, nullptr},
        {{"bench", "--benchmark_repetitions=3"}, "unknown argument '--benchmark_repetitions=3'"},
        {{"bench", "--benchmark_filter=digests"}, nullptr},
        {{"run", "--skim", "dark"}, "unknown option '--skim'"},
        {{"run", "--screenshots=shots"}, "unknown option '--screenshots=shots'"},
        {{"run", "pages"}, "unknown command 'pages'"},
        {{"run", "page panels"}, "unknown command 'page panels'"},
        {{"run", "page", "panels"}, "one command at most, not 'page' and 'panels'"},
        {{"run", "panels", "--screenshot"}, "--screenshot takes a value"},
        {{"run", "panels", "--skin", "dark", "--screenshot=shots", "--app", "orvo"}, nullptr},
        {{"run", "page", "--market", "http://127.0.0.1:1"}, nullptr},
    };
    for (const auto &[line, refusal] : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        const Outcome outcome = runWithoutTools(line);
        EXPECT_EQ(outcome.output, "");
        if (refusal) {
            EXPECT_EQ(outcome.status, 2);
            // The refusal is the first line, and the usage follows on the next.
            EXPECT_THAT(outcome.errors,
                        testing::StartsWith("scripts/" + line.first().toStdString() + ": " + refusal
                                            + '\n' + usageOf(line)));
        } else {
            // Status 2 is kept for refusals, so a failed installation has to end with another one.
            EXPECT_NE(outcome.status, 2);
            EXPECT_THAT(outcome.errors, testing::StartsWith("Installing missing packages: "));
        }
    }
}

QString helpOf(const QString &program)
{
    QProcess process;
    // Runs with the test's own environment, unlike runWithoutTools().
    process.start(program, {"--help"});
    EXPECT_TRUE(process.waitForFinished(kWaitTimeoutMs));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// It answers before the host is built, so that it carries a copy of what the host would answer.
TEST_F(Scripts, RunGivesTheHostsCommandsAndOptions)
{
    const QString hostHelp = helpOf(zorn::dirs::frameworks("vantil-host"));
    // What stands before this heading may differ between the two; from here on the texts must
    // agree to the end.
    const int commands = hostHelp.indexOf("\nCommands:\n");
    ASSERT_GT(commands, 0);
    EXPECT_THAT(helpOf(SCRIPTS_FOLDER "/run").toStdString(),
                testing::EndsWith(hostHelp.mid(commands).toStdString()));
}

} // namespace
