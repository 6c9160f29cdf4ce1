#pragma once

#include <QWidget>

// The transparent layer over a skeleton, with a close button in its top right corner.
class KVantilSplitEventWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVantilSplitEventWidget(QWidget *parent);

signals:
    void closeClicked();
};
