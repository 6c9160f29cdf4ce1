#pragma once

#include "kvantilcalendarinfo.h"

#include <QAbstractListModel>

// A row's display data is its KVantilCalendarInfo.
class KVantilCalendarModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit KVantilCalendarModel(QObject *parent);

    void setEventList(const QList<KVantilCalendarInfo> &rows);

    QModelIndex index(int row, int column, const QModelIndex &parent) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    // After every setEventList(), even one that changed nothing.
    void dataSourceChanged();

private:
    QList<KVantilCalendarInfo> m_rows;
};
