#pragma once

#include <QByteArrayList>
#include <QUrl>
#include <QVariant>

// The fields as a form body or a query. QUrlQuery will not do: it leaves "+" as it is.
inline QByteArray formEncoded(const QVariantMap &fields)
{
    QByteArrayList pairs;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        pairs.append(QUrl::toPercentEncoding(field.key()) + '='
                     + QUrl::toPercentEncoding(field->toString()));
    }
    return pairs.join('&');
}
