/*
 * Turns the argument list into a CommandLine, or reports one reason on standard error and gives
 * nothing. parse lets Qt split the options first, then checks the command and the options in turn,
 * and the first check that fails ends it through refuse. Help comes before those checks, so it is
 * shown even beside an unknown command. The defaults of --app and --skin are read from a fresh
 * CommandLine, so they are set in one place.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QUrl>

#include <cstdio>

namespace {

std::nullopt_t refuse(const QString &reason)
{
    complain(reason + " (see --help)");
    return std::nullopt;
}

bool isWebAddress(const QUrl &url)
{
    // The scheme alone is not enough: "http:" has the right one but no host. "localhost:8080"
    // fails as well, since "localhost" is then taken for the scheme.
    return !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

} // namespace

const char *CommandLine::usage()
{
    return R"(Usage: vantil-host [command] [options]

Loads kvantilcorelite as the office suite would, with a local marketplace and cloud drive behind it.

Commands:
  (none)              The tour: uses each area of the module once, in a temporary home.
  page                Stands for a web page of a signed-in user. Reads a JSON call per line, such as
                        {"call":"common.safe.account.getUserInfo","params":{}}
                      and writes a line for each reply and each call of a page function.
  panels              Shows the calendar, a skeleton page and the font notice. What a calendar link
                      would open is noted in launches.jsonl.

Options:
  --app NAME          The host application: orvo, orve or orvi (the default).
  --market URL        Use this marketplace for every domain, and start no local one.
  --screenshot DIR    With panels: save them as PNG files in this folder, and show nothing.
  --skin NAME         With panels: light (the default) or dark.
  --help              Show this text.

Files are kept under $VANTIL_HOME, by default "vantil" in your data folder.
)";
}

std::optional<CommandLine> CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;

    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption app("app", {}, "name", line.suite.appName);
    const QCommandLineOption market("market", {}, "url");
    const QCommandLineOption screenshot("screenshot", {}, "dir");
    const QCommandLineOption skin("skin", {}, "name", line.panels.skin);

    QCommandLineParser parser;
    parser.addOptions({help, app, market, screenshot, skin});
    // Unlike process, parse does not end the program on an error, so the reason can go through
    // refuse.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        line.command = Command::Help;
        return line;
    }

    // Joining keeps extra words in the command, so "page panels" is refused as unknown, while no
    // words at all leave the default, Tour.
    const QString command = parser.positionalArguments().join(' ');
    if (command == "page")
        line.command = Command::Page;
    else if (command == "panels")
        line.command = Command::Panels;
    else if (!command.isEmpty())
        return refuse("Unknown command '" + command + "'.");

    line.suite.appName = parser.value(app);
    if (!QStringList{"orvo", "orve", "orvi"}.contains(line.suite.appName))
        return refuse("--app takes orvo, orve or orvi.");

    if (parser.isSet(market)) {
        const QUrl url(parser.value(market));
        if (!isWebAddress(url))
            return refuse("--market takes an http or https address.");
        line.suite.marketUrl = url.toString().remove(QRegularExpression("/+$"));
    }

    line.panels = {parser.value(skin), parser.value(screenshot)};
    // isSet tells a given option from a defaulted one, so "page --skin light" is refused although
    // light is the default.
    if (line.command != Command::Panels && (parser.isSet(skin) || parser.isSet(screenshot)))
        return refuse("--screenshot and --skin go with the command panels.");
    if (line.panels.skin != "light" && line.panels.skin != "dark")
        return refuse("--skin takes light or dark.");
    return line;
}

void complain(const QString &text)
{
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    std::fprintf(stderr, "vantil-host: %s\n", qUtf8Printable(text));
}
