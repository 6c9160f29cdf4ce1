/*
 * Calls the resource functions as a web page would and checks the JSON they give, whether as the
 * reply or as a later event. Each test sets up its conditions first, such as storage figures, a
 * held slot or files, then makes the call and compares the answer. An upload without a path runs a
 * modal file dialog inside the call, so the dialog's answer has to be queued beforehand.
 */
#include "ugctest.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

class UgcPageCalls : public UgcTest
{
protected:
    QJsonValue askToUpload(const QString &path)
    {
        return ask("UploadUgcResource", {{"resInfo", resource("audio", path)}});
    }

    // Has the next file dialog looked at and then closed, with this file or without one.
    void answerDialog(const QString &path, std::function<void(QFileDialog &)> inspect = {})
    {
        // The zero timer fires in the event loop that the modal dialog runs, so this has to be
        // called before the call that opens the dialog. The arguments are captured by value
        // because this function has returned by then.
        QTimer::singleShot(0, [path, inspect] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // Leaves the lambda alone, not the test, which goes on to check the reply.
            ASSERT_TRUE(dialog);
            if (inspect)
                inspect(*dialog);
            if (path.isEmpty())
                return dialog->reject();
            dialog->findChild<QLineEdit *>()->setText(path);
            // QFileDialog::accept() is protected but the one in QDialog is public, and being
            // virtual it still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
    }
};

TEST_F(UgcPageCalls, BadInputIsAnsweredAtOnce)
{
    constexpr char kEmptyIds[] = "resInfo.id/name/cloudFileId could not be empty.";
    // The second row has a number where a type's name belongs, so its appType does not help. The
    // two rows that expect kEmptyIds give one of the three ids, which is not enough.
    const struct
    {
        const char *call;
        const char *params;
        const char *complaint;
    } rows[] = {
        {"UploadUgcResource", "{}", "resInfo.resType."},
        {"UploadUgcResource", "{'resInfo':{'resType':26, 'appType':'orvi'}}", "resInfo.resType."},
        {"InsertUgcResource", "{'resInfo':{'resType':'invalidResource'}}", "resInfo.resType."},
        {"DeleteUgcResource", "{'resInfo':{'resType':'font'}}", "resInfo.appType."},
        {"InsertUgcResource", "{'resInfo':{'resType':'font', 'appType':'PDF', 'id':'1'}}",
         kEmptyIds},
        {"DeleteUgcResource", "{'resInfo':{'resType':'font', 'appType':'pdf', 'cloudFileId':'1'}}",
         kEmptyIds},
        {"CancelUgcTask", "{}", "taskId."},
    };
    for (const auto &row : rows) {
        const QJsonObject reply{{"callstatus", "error"},
                                {"errormsg", QString("input json invalid. ") + row.complaint}};
        // A callback is named, yet the complaint has to be the return value. The check after the
        // loop shows that the callback is not called as well.
        EXPECT_EQ(page->call(row.call, json(row.params), "later"), reply) << row.params;
    }
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(page->functionCalls().size(), 0);
}

TEST_F(UgcPageCalls, ACallerThatIsNoPageStillGetsItsWorkDone)
{
    QObject plain;
    // The cast gives both elements one type, without which the list could not be deduced.
    for (QObject *caller : {&plain, static_cast<QObject *>(nullptr)}) {
        KxWebViewJSContext context(
            {{"params", QVariantMap{{"resInfo", picture().toVariantMap()}}}});
        MODULE_EXPORT(UploadUgcResource)(caller, context);
    }
    EXPECT_TRUE(waitUntil([&] { return records().size() == 2; }));
}

TEST_F(UgcPageCalls, AFileHasToBeSmallerThanTheFreeSpace)
{
    // This is 21474836480, whose lower 32 bits are all zero, so a figure narrowed to 32 bits on
    // its way would come out as 0.
    constexpr qint64 kUsed = qint64(5) << 32;
    setStorage(kUsed, kUsed + 4);
    EXPECT_EQ(ask("GetCloudSpaceInfo"),
              json("{'callstatus':'ok', 'errormsg':'success',"
                   " 'result':{'used':21474836480, 'total':21474836484}}"));
    // Four bytes do not go into exactly four free ones, while three do.
    EXPECT_EQ(askToUpload(file("four.mp3", "1234")),
              json("{'callstatus':'ok', 'errormsg':'error',"
                   " 'result':{'code':2, 'codeMsg':'cloud_space_not_enough'}}"));
    EXPECT_EQ(askToUpload(file("three.mp3", "123")),
              json("{'callstatus':'ok', 'errormsg':'success',"
                   " 'result':{'code':0, 'codeMsg':'success', 'taskId':'1'}}"));
}

TEST_F(UgcPageCalls, AbsurdStorageFiguresDoNotWrapAroundIntoFreeSpace)
{
    // Total minus used would wrap from the lowest qint64 to 9223372036854775708, which looks like
    // plenty of room.
    setStorage(100, std::numeric_limits<qint64>::min());
    EXPECT_EQ(askToUpload(file("a.mp3"))["result"]["code"], 2);
}

TEST_F(UgcPageCalls, TheSpaceIsCheckedAgainWhenAnUploadsTurnComes)
{
    const MarketSpy::Hold slot = marketSpy.hold(kSlot);
    startUpload(picture());
    const QString waiting = startUpload(picture());
    ASSERT_TRUE(marketSpy.waitForRequests(kSlot));
    // Both uploads were accepted by now, so it is the later check that finds 9 of 9 used.
    setStorage(9, 9);
    slot.open();

    EXPECT_EQ(endingOf(waiting), kUploadError);
    EXPECT_EQ(eventsOf(waiting).last().data.value("data")["errorCode"], 2);
}

TEST_F(UgcPageCalls, AForbiddenWorkspaceComesBeforeTheSpace)
{
    EXPECT_EQ(ask("IsPersonalWorkspaceForbidJsApi"),
              json("{'callstatus':'ok', 'errormsg':'success', 'result':{'forbid':false}}"));

    GetWorkspaceStatusResult status;
    auto &personal = status.workspaces.emplace_back();
    personal.id = "0";
    // The property is a string that holds JSON itself.
    personal.properties = {{"viewStatus", R"([{"status":"ip_forbidden"}])"}};
    driveSpy.answer("getWorkspaceStatus", status);
    // With the space used up too, both refusals apply, and code 12 instead of 2 shows which is
    // looked at first.
    setStorage(9, 9);
    // Uploads go by what the drive said at the last sign-in.
    suite.signOut();
    suite.signIn();

    EXPECT_EQ(ask("IsPersonalWorkspaceForbidJsApi")["result"]["forbid"], true);
    EXPECT_EQ(askToUpload(file("a.mp3"))["result"],
              json("{'code':12, 'codeMsg':'cloud_personal_workspace_forbid'}"));
}

TEST_F(UgcPageCalls, WithoutAFileTheUserIsAsked)
{
    answerDialog({}, [](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "selectTemplate");
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList("Template (*.docx *.doc *.txt *.pptx *.ppt *.xlsx *.xls *.pdf)"));
    });
    EXPECT_EQ(page->call("UploadUgcResource", {{"resInfo", resource("template", {})}}),
              json("{'callstatus':'ok', 'errormsg':'success',"
                   " 'result':{'code':1, 'codeMsg':'user_cancel'}}"));

    // The filter has the suffix in small letters, so this also shows that case does not matter and
    // that the name keeps its own.
    answerDialog(file("Deck.PPTX"));
    EXPECT_EQ(upload(resource("template", {}))["name"], "Deck.PPTX");

    // The typed name gets through the dialog although it is refused afterwards.
    answerDialog(file("song.ogg"));
    const QJsonValue refused = upload(resource("audio", {}), kUploadError);
    EXPECT_EQ(refused["errorCode"], 10);
    EXPECT_EQ(refused["name"], "song.ogg");
}

TEST_F(UgcPageCalls, ThePageMayCloseBehindTheDialog)
{
    auto *closing = new KxCommonJsApi;
    answerDialog(file("a.mp3"), [closing](QFileDialog &) {
        delete closing;
        // Carries out any deleteLater() that the deletion has led to while the upload call is
        // still on the stack, rather than after it has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    KxWebViewJSContext context(
        {{"params", QVariantMap{{"resInfo", resource("audio", {}).toVariantMap()}}}});
    MODULE_EXPORT(UploadUgcResource)(closing, context);
    // The upload goes on to its record without the page.
    EXPECT_TRUE(waitUntil([&] { return records().size() == 1; }));
}

} // namespace
