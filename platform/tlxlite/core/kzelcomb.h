#pragma once

#include <tlxlite/global.h>

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

struct KZelcombNode;
using KZelcombValueMap = QMap<QString, QSharedPointer<KZelcombNode>>;

// One value; its kind says which member holds it.
struct KZelcombNode
{
    enum Kind : int { Boolean, Number, Text, Object, Array };

    Kind kind = Boolean;
    bool boolean = false;
    double number = 0;
    QString text;
    KZelcombValueMap object;
    QList<QSharedPointer<KZelcombNode>> array;
};

struct TLXLITE_EXPORT KZelcombItem
{
    static QSharedPointer<KZelcombItem> fromJson(const QJsonObject &values);

    bool expired = false;
    KZelcombValueMap values;
};

struct KZelcombData
{
    qint64 id = 0;
    QList<QSharedPointer<KZelcombItem>> items;
};

// The remote configuration. It is ready once the host has published something.
class TLXLITE_EXPORT KZelcomb : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null without the suite's application object.
    static KZelcomb *getInstance();

    bool hasInitFinished() const { return !m_modules.isEmpty(); }
    QSharedPointer<KZelcombData> getData(qint64 moduleId) const;
    QSharedPointer<KZelcombData> getData(qint64 id, qint64 moduleId) const;

    // The member is a SLOT() that takes (qint64 id, qint64 moduleId).
    void addWatch(qint64 moduleId, QObject *receiver, const QString &member);

    // For the host: replaces a module's data. Its watchers hear of it on a later turn.
    void publish(qint64 moduleId, const KZelcombData &data);

private:
    struct Watch
    {
        qint64 moduleId;
        QPointer<QObject> receiver;
        QByteArray slotName;
    };

    QMap<qint64, QSharedPointer<KZelcombData>> m_modules;
    QList<Watch> m_watches;
};
