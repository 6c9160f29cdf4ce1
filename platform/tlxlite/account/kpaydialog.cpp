#include "kpaydialog.h"

#include <tlxlite/account/klocalaccount.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

KPayDialog::KPayDialog()
    : m_address(new QLabel(this))
{
    setWindowTitle(tr("Payment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);

    m_address->setTextFormat(Qt::PlainText);
    m_address->setAlignment(Qt::AlignCenter);

    // The caller decides the size, however long the address is.
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_address);
}

void KPayDialog::setUrl(const QString &url)
{
    m_address->setText(url);
}

IAccountService::IAccountService(const KLocalAccount *account)
    : m_account(account)
{
}

KPayDialog *IAccountService::createPayDialog() const
{
    return m_account->isSwitching() ? nullptr : new KPayDialog;
}
