#pragma once

#include <tlxlite/global.h>

#include <QDialog>

class QLabel;
class QVBoxLayout;

// A frameless dialog: a title with a close button, the caller's content, and one button.
class TLXLITE_EXPORT KLiteContentDlg : public QDialog
{
    Q_OBJECT

public:
    enum IconType { NoIcon = 0 };
    enum ButtonType { OkButton = 0 };

    KLiteContentDlg(QWidget *parent, IconType icon);

    void setTitle(const QString &title);
    // Whether the dialog can be dragged by its title.
    void setTitleHitTest(bool on) { m_titleHitTest = on; }

    void setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment);
    // The layout always follows the content's height, unless the dialog's size is fixed.
    void setAdaptiveContentHeight(bool) {}

    void setSingleButton(ButtonType type);
    void setButtonText(ButtonType type, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QVBoxLayout *m_content;
    QPushButton *m_button;
    bool m_titleHitTest = false;
};
