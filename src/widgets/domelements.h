#pragma once

#include <QDomElement>
#include <QList>

// The first child element of this name and every element after it, whatever its name. Without a
// name, all child elements.
inline QList<QDomElement> elementsFrom(const QDomElement &parent, const QString &firstName = {})
{
    QList<QDomElement> elements;
    for (QDomElement element = parent.firstChildElement(firstName); !element.isNull();
         element = element.nextSiblingElement()) {
        elements.append(element);
    }
    return elements;
}
