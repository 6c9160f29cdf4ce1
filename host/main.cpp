/*
 * Parses the arguments and runs the chosen command, whose result becomes the exit code. The home
 * is made absolute first, while the current folder is still the one the program was started in.
 */
#include "commandline.h"
#include "home.h"
#include "page/pagecommand.h"
#include "panels/panels.h"
#include "tour/tour.h"

#include <cstdio>

int main(int argc, char **argv)
{
    makeHomeAbsolute();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));

    const std::optional<CommandLine> line = CommandLine::parse(arguments);
    if (!line)
        return kExitBadUsage;

    // With no default case, a compiler can warn when a new Command is not handled here.
    switch (line->command) {
    case CommandLine::Command::Help:
        std::fputs(CommandLine::usage(), stdout);
        return EXIT_SUCCESS;
    case CommandLine::Command::Tour:
        return runTour(line->suite);
    case CommandLine::Command::Page:
        return runPage(line->suite);
    case CommandLine::Command::Panels:
        return runPanels(line->suite, line->panels);
    }
    Q_UNREACHABLE();
}
