#pragma once

#include <QLabel>

struct KVantilLinkPart
{
    QString text;
    QString url;
    bool isLink = false;
};

// A text with links, of which only the one under the pointer is underlined. They open in the
// system's browser.
class KVantilHyperLinkStateLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KVantilHyperLinkStateLabel(QWidget *parent);

    // The text is taken as rich text.
    void addPart(const QString &text, bool isLink, const QString &url);

protected:
    void leaveEvent(QEvent *event) override;

private:
    void onLinkHovered(const QString &url);
    void rebuildText();
    QString linkMarkup(const KVantilLinkPart &link) const;

    QList<KVantilLinkPart> m_parts;
    QString m_hoveredLink;
};
