#pragma once

#include <tlxlite/global.h>

#include <QDialog>

class KLocalAccount;
class QLabel;

// The account SDK's payment dialog. There is no browser here, so it shows the address of its page.
// It deletes itself when it is closed, at the latest when the application quits.
class TLXLITE_EXPORT KPayDialog : public QDialog
{
    Q_OBJECT

public:
    KPayDialog();

    void setUrl(const QString &url);
    void setSize(int width, int height) { resize(width, height); }

    // These are for the payment page, which is not here to use them.
    void setScene(int) {}
    void setOwner(void *) {}
    void setListener(void *) {}
    void setPayload(void *) {}

private:
    QLabel *m_address;
};

class TLXLITE_EXPORT IAccountService
{
public:
    explicit IAccountService(const KLocalAccount *account);

    // A new dialog, not yet shown. Null in the middle of an account switch.
    KPayDialog *createPayDialog() const;

private:
    const KLocalAccount *m_account;
};
