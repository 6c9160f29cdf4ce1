#pragma once

#include <khalvard/khalvorvopage.h>

// An invisible page of the shell that carries the marketplace's command-line parameters. It opens a
// new document at once, and keeps the parameters until the marketplace's core library has loaded
// and can act on them.
class KVantilCmdParser : public KHalvOrvoPage
{
    Q_OBJECT

public:
    static constexpr auto kWidgetType = WidgetType(82);

    explicit KVantilCmdParser(QWidget *parent);

    WidgetType widgetType() const override;
    QString pageName() const override;

    // The first of the files is the parameter text, such as "appName=orvi;from=link". It replaces
    // the parameters that are still waiting. Always true.
    bool openFiles(const QStringList &files, const QList<QVariant> &arguments,
                   ProxyStrategy strategy, KHalvSubPage *subPage, const QVariantMap &options,
                   bool flag) override;

public slots:
    void threadRunnerNotify(const QVariantMap &notification);

private:
    void openNewDocument(const QString &appName);

    QVariantMap m_cmdParams;
};
