#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

#include <QWidget>

#include <memory>

// The local account, for a page.
class TLXLITE_EXPORT KxJSApiAccountHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // Once the change has been made, these tell the callback whether the user is signed in.
    virtual void login(KxWebViewJSContext &context);
    virtual void logout(KxWebViewJSContext &context);

    virtual void checkLoginState(KxWebViewJSContext &context);
    virtual void getUserInfo(KxWebViewJSContext &context);
    virtual void showAccountListDlg(KxWebViewJSContext &context);
    // What the user has bought. Only a membership can be.
    virtual void getMerchandises(KxWebViewJSContext &context);

protected:
    // Of the latest login(); empty without the account SDK.
    QString confirmId() const { return m_confirmId; }

private:
    void publishLoginState(const KxWebViewJSContext &context);

    QString m_confirmId;
    std::unique_ptr<QWidget> m_accountList;
};
