#pragma once

#include <tlxlite/core/kbackgroundwork.h>

#include <QRunnable>
#include <QString>

// Runs a program to its end, on a thread of a pool. No shell is involved: the arguments are split
// at the blanks outside double quotes, and nothing else in them has a meaning.
class TLXLITE_EXPORT KProcessLauncher : public QRunnable
{
public:
    KProcessLauncher(QString arguments, QString program, bool visible);

    void run() override;

private:
    KBackgroundWork m_work;
    QString m_arguments;
    QString m_program;
};
