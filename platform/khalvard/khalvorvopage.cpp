#include "khalvorvopage.h"

bool KHalvOrvoPage::newDocument(const QString &templatePath, const QList<QVariant> &arguments,
                                ProxyStrategy strategy, KHalvSubPage *opener,
                                const QVariantMap &options)
{
    return openFiles({templatePath}, arguments, strategy, opener, options, true);
}

void KHalvOrvoPage::notifyAppcenterMsg(const QMap<QString, QString> &message)
{
    emit appcenterMessage(message);
}
