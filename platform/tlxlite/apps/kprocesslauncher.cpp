#include "kprocesslauncher.h"

#include <QProcess>

KProcessLauncher::KProcessLauncher(QString arguments, QString program, bool)
    : m_arguments(std::move(arguments))
    , m_program(std::move(program))
{
}

void KProcessLauncher::run()
{
    if (QProcess::execute(m_program, QProcess::splitCommand(m_arguments)) != 0)
        qWarning("%s has failed", qUtf8Printable(m_program));
}
