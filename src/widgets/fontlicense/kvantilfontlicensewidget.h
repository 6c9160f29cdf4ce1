#pragma once

#include <tlxlite/widgets/klitecontentdlg.h>

class QDomElement;

// Tells the user what the fonts in a type of resource may be used for. It deletes itself when it is
// closed. Its links lead to the site in the module's setting "policySiteUrl".
class KVantilFontLicenseWidget : public KLiteContentDlg
{
    Q_OBJECT

public:
    KVantilFontLicenseWidget(QWidget *parent, QString resType);

    void setVisible(bool visible) override;

    // The first notice that names the resource type, or else the last general one. May be null.
    QDomElement selectLicense(const QDomElement &licenses) const;
    // Invalid unless the element has both a width and a height.
    static QSize readSize(const QDomElement &element);

private:
    void buildContent();

    QString m_resType;
    bool m_built = false;
};
