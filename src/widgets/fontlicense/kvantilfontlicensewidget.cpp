#include "kvantilfontlicensewidget.h"

#include "core/base/moduleinfo.h"
#include "fontlicensedocument.h"
#include "kvantilhyperlinkstatelabel.h"
#include "widgets/domelements.h"
#include "widgets/widgethelpers.h"

namespace {

constexpr char kDefaultPolicySite[] = "https://policy.example.com";
// The documents spell it so.
constexpr char kAnyResType[] = "genernal";

QString policyUrl(const QString &path)
{
    QString site = moduleSetting("policySiteUrl", kDefaultPolicySite).toString();
    if (site.endsWith('/'))
        site.chop(1);
    return site + path;
}

void addTexts(KVantilHyperLinkStateLabel *label, const QDomElement &content)
{
    for (const QDomElement &text : elementsFrom(content, "Text")) {
        const bool isLink = text.hasAttribute("url");
        label->addPart(text.text(), isLink, isLink ? policyUrl(text.attribute("url")) : QString());
    }
}

} // namespace

KVantilFontLicenseWidget::KVantilFontLicenseWidget(QWidget *parent, QString resType)
    : KLiteContentDlg(parent, NoIcon)
    , m_resType(std::move(resType))
{
    setSpyName(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

void KVantilFontLicenseWidget::setVisible(bool visible)
{
    buildContent();
    KLiteContentDlg::setVisible(visible);
}

QDomElement KVantilFontLicenseWidget::selectLicense(const QDomElement &licenses) const
{
    QDomElement general;
    for (const QDomElement &license : elementsFrom(licenses, "License")) {
        const QStringList resTypes = license.attribute("restypes").split(';');
        if (resTypes.contains(m_resType))
            return license;
        if (resTypes.contains(kAnyResType))
            general = license;
    }
    return general;
}

QSize KVantilFontLicenseWidget::readSize(const QDomElement &element)
{
    if (!element.hasAttribute("width") || !element.hasAttribute("height"))
        return {};
    return KLiteStyle::dpiScaledSize(element.attribute("width").toInt(),
                                     element.attribute("height").toInt());
}

void KVantilFontLicenseWidget::buildContent()
{
    QDomDocument document;
    if (m_built || !document.setContent(fontLicenseDocument()))
        return;
    m_built = true;

    setAdaptiveContentHeight(true);
    setTitleHitTest(true);
    setSingleButton(OkButton);

    auto *label = new KVantilHyperLinkStateLabel(this);
    setCustomContentWidget(label, -1, {});

    const QDomElement license = selectLicense(document.firstChildElement("Licenses"));
    if (license.isNull())
        return;

    const QDomElement content = license.firstChildElement("Content");
    setTitle(license.firstChildElement("Title").text());
    setButtonText(OkButton, license.firstChildElement("Button").text());
    addTexts(label, content);

    if (const QSize size = readSize(license); !size.isEmpty())
        setFixedSize(size);
    if (const QSize size = readSize(content); !size.isEmpty())
        label->setFixedSize(size);
}
