#include "kxvantiljsapiaccounthandler.h"

#include "account/kvantilaccount.h"

void KxVantilJSApiAccountHandler::login(KxWebViewJSContext &context)
{
    KxJSApiAccountHandler::login(context);

    const QVariantMap params = context.getValue("params", QString()).toMap();
    QVariantMap loginParams{{"confirmId", confirmId()},
                            {"loginSrc", params.value("source").toString()}};
    const QVariantMap extra = params.value("extraParams").toMap();
    for (auto entry = extra.begin(); entry != extra.end(); ++entry)
        loginParams.insert(entry.key(), entry->toString());

    if (IKVantilAccount *account = KVantilAccount::instance())
        account->rememberLoginParams(loginParams);
}

void KxVantilJSApiAccountHandler::logout(KxWebViewJSContext &context)
{
    KxJSApiAccountHandler::logout(context);

    const QString source = parseContextArgs(context, false).value("source").toString();
    if (IKVantilAccount *account = KVantilAccount::instance())
        account->reportLogout({{"logoutSrc", source}});
}
