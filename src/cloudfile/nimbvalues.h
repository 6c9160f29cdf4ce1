#pragma once

#include <nimb_types.h>

#include <QMap>
#include <QString>

#include <algorithm>

// Filling and reading the service's structs, whose texts are UTF-8.

inline orvo::nimb::NimbIpcArg makeIpcArg(const QString &method,
                                         const QMap<QString, QString> &values)
{
    orvo::nimb::NimbIpcArg argument;
    argument.method = method.toStdString();
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        argument.argMap[entry.key().toStdString()] = entry.value().toStdString();
    return argument;
}

// Empty when the key is missing.
inline QString textOf(const std::map<std::string, std::string> &values, const std::string &key)
{
    const auto entry = values.find(key);
    return entry == values.end() ? QString() : QString::fromStdString(entry->second);
}

// Null when no element matches.
template<typename Element, typename Predicate>
const Element *findFirst(const std::vector<Element> &elements, Predicate matches)
{
    const auto found = std::find_if(elements.begin(), elements.end(), matches);
    return found == elements.end() ? nullptr : &*found;
}
