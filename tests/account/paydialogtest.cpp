#include "support/suitetest.h"

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/account/kpaydialog.h>

#include <QLabel>

namespace {

const QStringList kWarning{
    "[KxVantilUnifyPayHelper::showVantilPayDlg] can not build vantil unify pay dlg"};

// The dialog that the call has shown, if any.
KPayDialog *showPayDialog(const QVariantMap &options = {})
{
    const QWidgetList before = QApplication::topLevelWidgets();
    coreLite()->showUnifyPayDlg("HTTPS://Pay.example.com/a%20b", nullptr, nullptr, nullptr,
                                options);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<KPayDialog *>(window);
        if (dialog && dialog->isVisible() && !before.contains(window))
            return dialog;
    }
    return nullptr;
}

using PayDialog = SuiteTest;

TEST_F(PayDialog, TakesItsSizeAndModalityFromTheOptions)
{
    const KPayDialog *plain = showPayDialog();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), QSize(780, 500));
    EXPECT_TRUE(plain->isModal());
    EXPECT_EQ(plain->findChild<QLabel *>()->text(), "https://pay.example.com/a b");

    const KPayDialog *custom = showPayDialog({{"width", "640"}, {"bModal", false}});
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->size(), QSize(640, 500));
    EXPECT_FALSE(custom->isModal());
    EXPECT_EQ(logLines(), QStringList());
}

TEST_F(PayDialog, BlockedPaymentLeavesOnlyTheNoticeOfTheSdk)
{
    setSwitch("BlockPayment");
    EXPECT_FALSE(showPayDialog());
    EXPECT_EQ(logLines(), QStringList("[KAccountSdkProxy] payment is blocked"));
}

TEST_F(PayDialog, AServiceThatMakesNoDialogIsLogged)
{
    suite.account().beginSwitch();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(showPayDialog());
    EXPECT_EQ(logLines(), kWarning);
}

using PayDialogOutsideTheSuite = PlainApplicationTest;

TEST_F(PayDialogOutsideTheSuite, TheMissingSdkIsLogged)
{
    EXPECT_FALSE(showPayDialog());
    EXPECT_EQ(logLines(), kWarning);
}

} // namespace
