#include "kxjsapiaccounthandler.h"

#include "webreply.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/core/applicationchild.h>
#include <tlxlite/core/jsonhelper.h>

#include <QMessageBox>
#include <QTimer>

namespace {

constexpr char kNotSignedIn[] = "not signed in";

// Null while nobody is.
const KLocalAccount *signedInAccount()
{
    const auto *account = applicationChild<KLocalAccount>();
    return account && account->isSignedIn() ? account : nullptr;
}

WebReply loginState()
{
    return WebReply::ok(signedInAccount() != nullptr);
}

} // namespace

void KxJSApiAccountHandler::login(KxWebViewJSContext &context)
{
    if (auto *sdk = applicationChild<KAccountSdkProxy>()) {
        m_confirmId = sdk->generateConfirmId();
        sdk->login({{"confirmId", m_confirmId}});
    } else if (auto *account = applicationChild<KLocalAccount>()) {
        account->signIn();
    }
    publishLoginState(context);
}

void KxJSApiAccountHandler::logout(KxWebViewJSContext &context)
{
    if (auto *account = applicationChild<KLocalAccount>())
        account->signOut();
    publishLoginState(context);
}

void KxJSApiAccountHandler::checkLoginState(KxWebViewJSContext &context)
{
    loginState().writeTo(context);
}

void KxJSApiAccountHandler::getUserInfo(KxWebViewJSContext &context)
{
    const KLocalAccount *account = signedInAccount();
    if (!account)
        return WebReply::error(kNotSignedIn).writeTo(context);

    const QJsonObject user = JsonHelper::convertByteArrayToQJson(IAccount(account).userInfoJson());
    WebReply::ok(user.toVariantMap()).writeTo(context);
}

void KxJSApiAccountHandler::showAccountListDlg(KxWebViewJSContext &context)
{
    const KLocalAccount *account = signedInAccount();
    if (!account)
        return WebReply::error(kNotSignedIn).writeTo(context);

    m_accountList = std::make_unique<QMessageBox>(QMessageBox::NoIcon, tr("Accounts"),
                                                  account->user().nickName);
    m_accountList->show();
    WebReply::ok().writeTo(context);
}

void KxJSApiAccountHandler::getMerchandises(KxWebViewJSContext &context)
{
    const KLocalAccount *account = signedInAccount();
    if (!account)
        return WebReply::error(kNotSignedIn).writeTo(context);

    WebReply::ok(account->user().isMember ? QStringList{"membership"} : QStringList())
        .writeTo(context);
}

void KxJSApiAccountHandler::publishLoginState(const KxWebViewJSContext &context)
{
    // Queued just behind the account's change.
    QTimer::singleShot(0, this, [this, context] { loginState().publish(jsObject(), context); });
}
