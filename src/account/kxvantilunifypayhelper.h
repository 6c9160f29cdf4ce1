#pragma once

#include <QVariant>

class KxVantilUnifyPayHelper
{
public:
    // Shows the account SDK's payment dialog, unless the SDK blocks payment. The three pointers go
    // to the dialog unread. Options: "width", "height" and "bModal".
    static void showVantilPayDlg(const QString &url, void *arg2, void *arg3, void *arg4,
                                 const QVariantMap &options);
};
