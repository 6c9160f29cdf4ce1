#include "cloudfile/downloadreport.h"

#include "support/suitetest.h"

#include <tlxlite/core/jsonhelper.h>

#include <dlfcn.h>

#include <atomic>

namespace {

// Every case of this program reads JSON through the function below, on any thread, so it counts
// only while a case holds a JsonReadCount.
std::atomic<bool> countingJsonReads = false;
std::atomic<int> jsonReads = 0;

class JsonReadCount
{
public:
    JsonReadCount()
    {
        jsonReads = 0;
        countingJsonReads = true;
    }
    ~JsonReadCount() { countingJsonReads = false; }

    int reads() const { return jsonReads; }
};

using JsonRead = QJsonObject (*)(const QByteArray &);

// JsonHelper::convertByteArrayToQJson(const QByteArray &), as the suite's library exports it.
constexpr char kSuiteJsonRead[] = "_ZN10JsonHelper23convertByteArrayToQJsonERK10QByteArray";

JsonRead suiteJsonRead()
{
    static const JsonRead read = [] {
        const auto found = reinterpret_cast<JsonRead>(dlsym(RTLD_NEXT, kSuiteJsonRead));
        if (!found)
            qFatal("The suite's JSON reader %s is not found: %s", kSuiteJsonRead, dlerror());
        return found;
    }();
    return read;
}

// What was read, list by list: the file id and the message of each state.
QString described(const DownloadReport &report)
{
    QStringList states;
    const std::pair<const char *, const QList<DownloadFileState> &> lists[] = {
        {"queued", report.queued}, {"failed", report.failed}, {"success", report.succeeded}};
    for (const auto &[name, list] : lists) {
        for (const DownloadFileState &state : list)
            states.append(QStringLiteral("%1:%2:%3").arg(name, state.fileId, state.msg));
    }
    return states.join(' ');
}

} // namespace

// Counts the texts that are read as JSON, and leaves the reading to the suite's library. This
// program links the module's objects, so their calls come here.
QJsonObject JsonHelper::convertByteArrayToQJson(const QByteArray &utf8)
{
    if (countingJsonReads)
        ++jsonReads;
    return suiteJsonRead()(utf8);
}

namespace {

struct ReportText
{
    const char *name;
    // What follows the status word and its "|".
    QString text;
    QString read;
};

const ReportText kReportTexts[] = {
    {"bars in a text", R"({"success":[{"fileid":1,"msg":"a|b||c"}]})", "success:1:a|b||c"},
    {"braces and bars in a text", R"({"queued":[{"fileid":2,"msg":"}|{"}],"failed":[7]}|x)",
     "queued:2:}|{"},
    {"escaped quote before a bar", R"({"failed":[{"fileid":3,"msg":"\"|"}]}|{"queued":[]})",
     R"(failed:3:"|)"},
    {"escaped backslash before a bar", R"({"failed":[{"fileid":4,"msg":"a\\"}]}|x)",
     R"(failed:4:a\)"},
    {"blanks around the object", " \n{\"success\":[{\"fileid\":5}]}\t |more|", "success:5:"},
    {"byte order mark", QChar(0xfeff) + QString(R"({"success":[{"fileid":6}]})"), "success:6:"},
    {"empty object first", R"({}|{"success":[{"fileid":1}]})", ""},
    {"array first", R"([{"fileid":1}]|{"success":[{"fileid":1}]})", ""},
    {"text after the object", R"({"success":[{"fileid":1,"msg":"|"}]} x|y)", ""},
    {"one brace too many", R"({"success":[{"fileid":1}]}}|)", ""},
    {"never closed", R"({"success":[{"fileid":1,"msg":"}"}]|||)", ""},
    {"nothing", "", ""},
};

class DownloadReportText : public testing::TestWithParam<ReportText>
{
};

// These are what the earlier reading, which joined one more field on every try, made of them.
TEST_P(DownloadReportText, IsReadAsBefore)
{
    const ReportText &report = GetParam();
    const QStringList fields = ("finished|" + report.text).split('|');
    EXPECT_EQ(described(DownloadReport::fromFields(fields)), report.read);
}

INSTANTIATE_TEST_SUITE_P(, DownloadReportText, testing::ValuesIn(kReportTexts), RowName());

TEST(DownloadReport, IsReadAtMostOnceHoweverManyBarsItHolds)
{
    const QString bars(1000, '|');
    const QString texts[] = {
        "finished|{\"queued\":[" + bars,
        "finished|{\"success\":[{\"fileid\":1,\"msg\":\"" + bars + "\"}]}" + bars,
        "finished|{\"success\":[{\"fileid\":1,\"msg\":\"" + bars + "\"}]} and more" + bars,
    };
    for (int i = 0; i < 3; ++i) {
        const JsonReadCount count;
        DownloadReport::fromFields(texts[i].split('|'));
        EXPECT_LE(count.reads(), 1) << "text " << i;
    }
}

} // namespace
