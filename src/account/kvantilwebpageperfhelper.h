#pragma once

#include <kvantilcorelite/ikvantilwebpageperfhelper.h>

#include <QHash>
#include <QObject>

class KVantilWebPagePerfHelper final : public IKVantilWebPagePerfHelper
{
public:
    // Null once the application has begun to quit.
    static IKVantilWebPagePerfHelper *instance();

    void startPage(QObject *page, bool keepFirstLoad) override;
    void markStep(QObject *page, int step, const QString &pageType) override;
    void reportCefTerminate(int code) override;
    void reportPageHostFailed(const QString &pageType, int cefTime) override;

private:
    // In milliseconds since the epoch; 0 until marked.
    struct PageTiming
    {
        qint64 entrance = 0;
        qint64 browserCreated = 0;
        qint64 loadEnd = 0;
        qint64 scriptReady = 0;
        bool keepFirstLoad = false;
    };

    PageTiming &track(const QObject *page);
    void forget(const QObject *page);
    void reportLoadEnd(const QString &loadType, const PageTiming &timing) const;
    void reportScriptReady(const PageTiming &timing) const;

    QHash<const QObject *, PageTiming> m_pages;
    QString m_lastPageType;
    // The context of the connections to the pages, which may outlive this object.
    QObject m_guard;
};
