#include "kvantilcalendarmodel.h"

KVantilCalendarModel::KVantilCalendarModel(QObject *parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<KVantilCalendarInfo *>();
}

void KVantilCalendarModel::setEventList(const QList<KVantilCalendarInfo> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit dataSourceChanged();
}

QModelIndex KVantilCalendarModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, const_cast<KVantilCalendarInfo *>(&m_rows.at(row)));
}

int KVantilCalendarModel::rowCount(const QModelIndex &) const
{
    return m_rows.size();
}

int KVantilCalendarModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant KVantilCalendarModel::data(const QModelIndex &index, int role) const
{
    // By row, because the pointer of an index that has outlived a reset dangles.
    if (role != Qt::DisplayRole || index.model() != this || index.row() >= m_rows.size())
        return {};
    return QVariant::fromValue(m_rows.at(index.row()));
}
