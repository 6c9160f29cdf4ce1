#include "pointer.h"
#include "support/suitetest.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kAgreement[] = "/policies/agreements/orvo-online-service";
constexpr char kLicence[] = "/policies/commercial-licenses/orvo-commercial-licenses";

class Browser : public QObject
{
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    Q_INVOKABLE void open(const QUrl &url) { opened.append(url.toString()); }

    QStringList opened;
};

class FontNotice : public SuiteTest
{
protected:
    void show()
    {
        notice->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
        label = qobject_cast<QLabel *>(notice->childAt(notice->rect().center()));
        ASSERT_TRUE(label);
    }

    // The paths of the links that are underlined.
    QStringList underlined() const
    {
        QTextDocument document;
        document.setHtml(label->text());
        QStringList paths;
        for (const QTextLayout::FormatRange &range : document.firstBlock().textFormats()) {
            if (range.format.fontUnderline())
                paths.append(QUrl(range.format.anchorHref()).path());
        }
        return paths;
    }

    // Moves the pointer over the text until this link, and only it, is underlined.
    std::optional<QPoint> hover(const QString &path) const
    {
        constexpr int kStep = 6;
        for (int y = 0; y < label->height(); y += kStep) {
            for (int x = 0; x < label->width(); x += kStep) {
                movePointer(label, {x, y});
                if (underlined() == QStringList{path})
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    QWidget owner;
    QPointer<QWidget> notice = coreLite()->createFontLicenseWidget(&owner, "font");
    QLabel *label = nullptr;
};

TEST_F(FontNotice, IsBuiltOnceAndItsTextFits)
{
    EXPECT_FALSE(notice->isVisible());
    show();
    const int widgets = notice->findChildren<QWidget *>().size();
    notice->hide();
    show();

    EXPECT_EQ(notice->findChildren<QWidget *>().size(), widgets);
    EXPECT_EQ(notice->windowTitle(), "字体授权范围说明");
    EXPECT_EQ(notice->size(), QSize(438, 210));
    EXPECT_EQ(label->size(), QSize(390, 66));
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
}

TEST_F(FontNotice, UnderlinesOnlyTheLinkUnderThePointer)
{
    show();
    EXPECT_THAT(underlined(), IsEmpty());
    EXPECT_TRUE(hover(kLicence));
    const std::optional<QPoint> onLink = hover(kAgreement);
    ASSERT_TRUE(onLink);

    movePointer(notice, {2, 2});
    EXPECT_THAT(underlined(), IsEmpty());
    movePointer(label, *onLink);
    EXPECT_THAT(underlined(), ElementsAre(kAgreement));
}

TEST_F(FontNotice, LinksOpenThePolicySiteOfTheSetting)
{
    setPluginSetting("kvantilcorelite/policySiteUrl", "https://legal.example.org/");
    Browser browser;
    show();
    const std::optional<QPoint> onLink = hover(kLicence);
    ASSERT_TRUE(onLink);

    click(label, *onLink);
    EXPECT_THAT(browser.opened, ElementsAre(QString("https://legal.example.org") + kLicence));
}

TEST_F(FontNotice, DeletesItselfWhenAcknowledged)
{
    show();
    const auto *button = notice->findChild<QPushButton *>();
    EXPECT_EQ(button->text(), "我知道了");

    click(button);
    EXPECT_TRUE(waitUntil([&] { return notice.isNull(); }));
}

} // namespace

#include "fontlicensetest.moc"
