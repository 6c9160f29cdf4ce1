#pragma once

#include <QString>

class QObject;

// Turns the loading stages of the host's web pages into the data report
// "vantil_common_webpage_perf". GUI thread only.
// The module owns this object. Hosts call the operations by position: never reorder them.
class IKVantilWebPagePerfHelper
{
public:
    enum Step : int {
        EntranceClicked,
        BrowserCreated,
        LoadSucceeded, // reports
        LoadFailed, // reports
        ScriptReady, // reports
        PageClosed,
    };

    // Begins to time a page, as EntranceClicked does too. With keepFirstLoad, every step after the
    // page's first ScriptReady is ignored. A page that is destroyed is forgotten.
    virtual void startPage(QObject *page, bool keepFirstLoad) = 0;

    // Ignored for a page that is not being timed. A step that was left out counts as the time 0.
    virtual void markStep(QObject *page, int step, const QString &pageType) = 0;

    // Reported under the type of the page that was marked last.
    virtual void reportCefTerminate(int code) = 0;
    virtual void reportPageHostFailed(const QString &pageType, int cefTime) = 0;

protected:
    ~IKVantilWebPagePerfHelper() = default;
};
