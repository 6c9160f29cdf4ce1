#include "zelcombconfig.h"

#include "core/base/logging.h"
#include "core/base/moduleinfo.h"

#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kzelcomb.h>

namespace {

QJsonObject zelCombMapToJson(const KZelcombValueMap &map);

QJsonValue zelCombNodeToJson(const QSharedPointer<KZelcombNode> &node)
{
    if (!node)
        return {};

    switch (node->kind) {
    case KZelcombNode::Boolean:
        return node->boolean;
    case KZelcombNode::Number:
        return node->number;
    case KZelcombNode::Text:
        return node->text;
    case KZelcombNode::Object:
        return zelCombMapToJson(node->object);
    case KZelcombNode::Array: {
        QJsonArray array;
        for (const auto &element : qAsConst(node->array))
            array.append(zelCombNodeToJson(element));
        return array;
    }
    }
    return {};
}

QJsonObject zelCombMapToJson(const KZelcombValueMap &map)
{
    QJsonObject object;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (entry.value() && !entry.key().isEmpty())
            object.insert(entry.key(), zelCombNodeToJson(entry.value()));
    }
    return object;
}

// The first item that has not expired. A null item ends the search.
QSharedPointer<KZelcombItem> selectZelCombItem(int moduleId, std::optional<int> id)
{
    if (!isZelCombServiceReady())
        return {};

    const KZelcomb *service = KZelcomb::getInstance();
    const auto data = id ? service->getData(*id, moduleId) : service->getData(moduleId);
    if (!data)
        return {};

    for (const auto &item : qAsConst(data->items)) {
        if (!item || !item->expired)
            return item;
    }
    return {};
}

void outputZelCombDebug(int moduleId, const QJsonObject &data)
{
    static const bool enabled = moduleSetting("outputzelcomb").toString() == "true";
    if (enabled) {
        logInfo(kPluginName,
                QStringLiteral("debugOutputZelCombJson:moduleId[%1],data[%2]")
                    .arg(QString::number(moduleId), JsonHelper::convertQJsonToString(data)));
    }
}

} // namespace

bool isZelCombServiceReady()
{
    const KZelcomb *service = KZelcomb::getInstance();
    return service && service->hasInitFinished();
}

QJsonObject readZelCombConfig(int moduleId, std::optional<int> id)
{
    if (!isZelCombServiceReady())
        return {};

    const auto item = selectZelCombItem(moduleId, id);
    const QJsonObject config = item ? zelCombMapToJson(item->values) : QJsonObject();
    outputZelCombDebug(moduleId, config);
    return config;
}

QVariant readZelCombValue(int moduleId, const QString &key, const QVariant &defaultValue)
{
    const auto item = selectZelCombItem(moduleId, std::nullopt);
    if (!item || !item->values.contains(key))
        return defaultValue;

    // QJsonValue would give a valid variant that holds nullptr.
    const QJsonValue value = zelCombNodeToJson(item->values.value(key));
    return value.isNull() ? QVariant() : value.toVariant();
}
