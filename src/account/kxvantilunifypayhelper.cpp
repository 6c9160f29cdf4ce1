#include "kxvantilunifypayhelper.h"

#include "core/base/logging.h"
#include "core/base/suiteservices.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/account/kpaydialog.h>

#include <QUrl>

constexpr int kDefaultWidth = 780;
constexpr int kDefaultHeight = 500;
constexpr int kMarketplaceScene = 1;

void KxVantilUnifyPayHelper::showVantilPayDlg(const QString &url, void *arg2, void *arg3,
                                              void *arg4, const QVariantMap &options)
{
    KAccountSdkProxy *sdk = accountSdk();
    if (sdk && sdk->checkAndShowBlockPayDlg())
        return;

    const IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    KPayDialog *dialog = service ? service->createPayDialog() : nullptr;
    if (!dialog) {
        logWarning("KxVantilUnifyPayHelper::showVantilPayDlg",
                   "can not build vantil unify pay dlg");
        return;
    }

    dialog->setScene(kMarketplaceScene);
    dialog->setSize(options.value("width", kDefaultWidth).toInt(),
                    options.value("height", kDefaultHeight).toInt());
    dialog->setOwner(arg3);
    dialog->setModal(options.value("bModal", true).toBool());
    dialog->setUrl(QUrl(url, QUrl::TolerantMode).toString());
    dialog->setPayload(arg4);
    dialog->setListener(arg2);
    dialog->show();
}
