/*
 * Holds the published configuration by module id and tells watchers when a module is replaced.
 * JSON objects become trees of KZelcombNode through toNode() and toValueMap(), which call each
 * other for nested objects. publish() stores the data and then queues a call to the slots
 * registered by addWatch(), which can fetch it with getData().
 */
#include "kzelcomb.h"

#include "applicationchild.h"

#include <QJsonArray>

namespace {

KZelcombValueMap toValueMap(const QJsonObject &object);

QSharedPointer<KZelcombNode> toNode(const QJsonValue &value)
{
    auto node = QSharedPointer<KZelcombNode>::create();
    switch (value.type()) {
    case QJsonValue::Bool:
        node->kind = KZelcombNode::Boolean;
        node->boolean = value.toBool();
        return node;
    case QJsonValue::Double:
        node->kind = KZelcombNode::Number;
        node->number = value.toDouble();
        return node;
    case QJsonValue::String:
        node->kind = KZelcombNode::Text;
        node->text = value.toString();
        return node;
    case QJsonValue::Object:
        node->kind = KZelcombNode::Object;
        node->object = toValueMap(value.toObject());
        return node;
    case QJsonValue::Array:
        node->kind = KZelcombNode::Array;
        for (const QJsonValue element : value.toArray())
            node->array.append(toNode(element));
        return node;
    // A JSON null becomes a null pointer: the key or the array position stays, but there is no
    // node to dereference.
    default:
        return {};
    }
}

KZelcombValueMap toValueMap(const QJsonObject &object)
{
    KZelcombValueMap map;
    for (auto member = object.begin(); member != object.end(); ++member)
        map.insert(member.key(), toNode(member.value()));
    return map;
}

} // namespace

QSharedPointer<KZelcombItem> KZelcombItem::fromJson(const QJsonObject &values)
{
    auto item = QSharedPointer<KZelcombItem>::create();
    item->values = toValueMap(values);
    return item;
}

KZelcomb *KZelcomb::getInstance()
{
    return applicationChild<KZelcomb>();
}

QSharedPointer<KZelcombData> KZelcomb::getData(qint64 moduleId) const
{
    return m_modules.value(moduleId);
}

// Null for an unknown module, and also when the module now carries another id.
QSharedPointer<KZelcombData> KZelcomb::getData(qint64 id, qint64 moduleId) const
{
    const QSharedPointer<KZelcombData> data = getData(moduleId);
    return data && data->id == id ? data : nullptr;
}

// SLOT(refresh(qint64,qint64)) arrives as "1refresh(qint64,qint64)" and is kept as "refresh", the
// bare name that invokeMethod() needs. A watch added twice is called twice.
void KZelcomb::addWatch(qint64 moduleId, QObject *receiver, const QString &member)
{
    // SLOT() puts a digit before the signature.
    m_watches.append({moduleId, receiver, member.mid(1).section('(', 0, 0).toLatin1()});
}

void KZelcomb::publish(qint64 moduleId, const KZelcombData &data)
{
    // The old data is replaced and not altered, so whoever still holds its pointer keeps the
    // earlier values.
    m_modules.insert(moduleId, QSharedPointer<KZelcombData>::create(data));

    for (const Watch &watch : qAsConst(m_watches)) {
        // The QPointer of a deleted receiver is null, and its watch is passed over.
        if (watch.moduleId == moduleId && watch.receiver) {
            QMetaObject::invokeMethod(watch.receiver, watch.slotName, Qt::QueuedConnection,
                                      Q_ARG(qint64, data.id), Q_ARG(qint64, moduleId));
        }
    }
}
