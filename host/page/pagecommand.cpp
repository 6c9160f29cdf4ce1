#include "pagecommand.h"

#include "commandline.h"
#include "home.h"
#include "suite/waiting.h"
#include "suite/webpage.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include <json/writer.h>

#include <iostream>

namespace {

// The next line of the input; nothing at its end. The module goes on working during the wait.
std::optional<QByteArray> readLine()
{
    std::string line;
    const std::unique_ptr<QThread> reader(QThread::create([&] { std::getline(std::cin, line); }));

    QEventLoop loop;
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit);
    reader->start();
    loop.exec();
    reader->wait();

    if (std::cin.fail())
        return std::nullopt;
    return QByteArray::fromStdString(line);
}

QString quoted(const QString &text)
{
    return QString::fromStdString(Json::valueToQuotedString(qUtf8Printable(text)));
}

void writeLine(const QString &line)
{
    std::cout << line.toStdString() << '\n' << std::flush;
}

// Without a display nobody can choose a file, and the page would wait for ever.
class FileDialogCanceller : public QObject
{
public:
    FileDialogCanceller()
    {
        if (QGuiApplication::platformName() == "offscreen")
            qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog =
            event->type() == QEvent::Show ? qobject_cast<QFileDialog *>(watched) : nullptr;
        if (dialog)
            QTimer::singleShot(0, dialog, &QDialog::reject);
        return false;
    }
};

class PageConsole
{
public:
    explicit PageConsole(KHalvMainWindow &window)
        : m_page(&window)
    {
        // Queued, so that a call's reply comes ahead of what the call itself sends to the page.
        QObject::connect(&m_page, &WebPage::pageFunctionCalled, &m_page, writeFunctionCall,
                         Qt::QueuedConnection);
    }

    // Returns what is wrong with the line, if anything is.
    QString execute(const QByteArray &line)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError)
            return "not JSON: " + error.errorString();

        const QString name = document["call"].toString();
        if (name.isEmpty())
            return R"(expected an object with a "call")";

        KxWebViewJSContext context(document.object().toVariantMap());
        if (!m_page.invoke(name, context))
            return "a page cannot call " + quoted(name);

        writeLine(QStringLiteral(R"({"reply":%1})").arg(context.jsonText()));
        return {};
    }

private:
    static void writeFunctionCall(const QString &name, const QString &jsonText)
    {
        writeLine(QStringLiteral(R"({"function":%1,"data":%2})").arg(quoted(name), jsonText));
    }

    WebPage m_page;
};

} // namespace

int runPage(const Suite::Options &options)
{
    if (!homeIsUsable())
        return EXIT_FAILURE;
    // Or the reading thread would flush the output that this one writes.
    std::cin.tie(nullptr);

    Suite suite(options);
    suite.signIn();
    FileDialogCanceller canceller;
    PageConsole console(suite.mainWindow());

    int status = EXIT_SUCCESS;
    for (int number = 1; const std::optional<QByteArray> line = readLine(); ++number) {
        const QString fault = line->trimmed().isEmpty() ? QString() : console.execute(*line);
        if (!fault.isEmpty()) {
            complain(QStringLiteral("line %1: %2").arg(QString::number(number), fault));
            status = kExitBadUsage;
        }
    }
    return waitUntilIdle(kNoTimeout) ? status : EXIT_FAILURE;
}
