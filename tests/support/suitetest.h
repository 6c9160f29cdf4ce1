#pragma once

#include "suite/files.h"
#include "suite/journals.h"
#include "suite/module.h"
#include "suite/suite.h"
#include "suite/waiting.h"
#include "support/marketspy.h"
#include "support/printers.h"

#include <gmock/gmock.h>

// Every case has a process and a temporary home of its own.

// Inside the suite: a presentation host with the local services, and nobody signed in.
class SuiteTest : public testing::Test
{
protected:
    LocalMarket &market() { return *suite.market(); }

    Suite suite{{}};
    MarketSpy marketSpy{*suite.market()};
};

// Outside the suite, under a plain QApplication.
class PlainApplicationTest : public testing::Test
{
protected:
    // Makes the application emit aboutToQuit.
    void quit();

private:
    char m_programName[5] = "test";
    char *m_argv[2] = {m_programName, nullptr};
    int m_argc = 1;
    QApplication m_application{m_argc, m_argv};
};

// Names the cases of a TEST_P after the "name" of their rows.
struct RowName
{
    template<typename Row>
    std::string operator()(const testing::TestParamInfo<Row> &info) const
    {
        return QString(info.param.name).replace(QRegularExpression("\\W+"), "_").toStdString();
    }
};

// A JSON object from its text, in which ' may stand for ".
QJsonObject json(QByteArray text);

// A path in the office home, and one in a folder for the test's own files.
QString homePath(const QString &relativePath);
QString scratchPath(const QString &relativePath);

// The paths of all files below a folder, hidden ones too, relative to it and sorted.
QStringList filesUnder(const QString &folder);

void setPluginSetting(const QString &key, const QVariant &value);
void setSwitch(const QString &key, const QVariant &value = true);
// Makes the suite look for a plug-in where there is none. The plug-in must not be loaded yet.
void uninstallPlugin(const QString &name);
