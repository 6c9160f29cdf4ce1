#pragma once

#include <khalvard/khalvpage.h>

// The page of an office application.
class KHALVARD_EXPORT KHalvOrvoPage : public KHalvPage
{
    Q_OBJECT

public:
    using KHalvPage::KHalvPage;

    // An empty template path gives a blank document.
    bool newDocument(const QString &templatePath, const QList<QVariant> &arguments,
                     ProxyStrategy strategy, KHalvSubPage *opener, const QVariantMap &options);

    void notifyAppcenterMsg(const QMap<QString, QString> &message);

signals:
    // For the application behind the page.
    void appcenterMessage(const QMap<QString, QString> &message);
};
