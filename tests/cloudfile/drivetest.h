#pragma once

#include "support/drivespy.h"
#include "support/suitetest.h"

#include <tlxlite/cloud/korvocloudsafesettings.h>

// A signed-in user with an empty local drive.
class DriveTest : public SuiteTest
{
protected:
    DriveTest() { suite.signIn(); }

    // Returns the file's id.
    QString putInDrive(const QString &cloudDir, const QString &name,
                       const QByteArray &content = "x")
    {
        const DriveStore store = suite.drive().store();
        const QString path = store.pathFor(cloudDir, name);
        EXPECT_TRUE(writeFile(path, content));
        return store.idOf(path);
    }

    void signInAtCompany(const QString &companyId)
    {
        KUserInfo user = suite.account().user();
        user.companyId = companyId;
        suite.account().setUser(user);
        suite.signIn();
    }

    // Answers a call that the spy holds, and lets the module act on it.
    template<typename Reply>
    static void answer(const KCloudCall &call, const Reply &reply, bool ok = true)
    {
        call.answer(ok, CloudCodec::encode(reply));
        EXPECT_TRUE(waitUntilIdle());
    }

    static QStringList driveFiles() { return filesUnder(homePath("drive/10001/files")); }

    static void setCloudSetting(const QString &key, const QVariant &value)
    {
        KORVOCloudSafeSettings().setValue("UserCenter/10001/" + key, value);
    }

    DriveSpy driveSpy{suite.drive()};
};
