#pragma once

#include "core/base/datareport.h"
#include "kvantilcalendarinfo.h"

#include <tlxlite/widgets/klitewidget.h>

#include <memory>

class KVantilCalendarModel;
class KVantilCalendarView;

// The side panel with the marketplace's coming events. It starts work when it is first shown, and
// from then on shows itself while it has events and hides itself while it has none.
class KVantilCalendarWidget : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KVantilCalendarWidget(QWidget *parent);
    ~KVantilCalendarWidget() override;

    QSize sizeHint() const override;

    // Where links lead. Whatever cannot be opened is passed over in silence.
    static void openVantilPage(const KVantilCalendarInfo &info);
    static void launchVantilPage(const QString &arguments);
    static void openTablooApp(const KVantilCalendarInfo &info, QObject *panel);

    static void reportRow(const KVantilCalendarInfo &info, const QString &event);
    // Adds the fields that all the panel's reports have, and posts them.
    static void reportEvent(ReportFields &fields, const QString &event, const QString &position);

public slots:
    // Hosts invoke these by name.
    void onRefreshSubscription(const QString &event, const QVariant &data);
    void onUpdateSubscription();
    void onShowWidget();
    // Unless forced, it does nothing within five minutes of the last request.
    void onRequestSubscription(bool force);
    void onLoginStatusChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void initPanel();

    void refresh();
    void requestEventList();
    void parseEventList(const QByteArray &body);
    void clearEventList();

    QList<KVantilCalendarInfo> m_rows;
    KVantilCalendarView *m_view = nullptr;
    KVantilCalendarModel *m_model = nullptr;
    // The context of the pending request's callbacks: replacing it drops the answer.
    std::unique_ptr<QObject> m_request;
    qint64 m_lastRequestTime = 0;
    bool m_initialised = false;
    bool m_enableFeatureRec = false;
};
