/*
 * An exported QWidget subclass that adds only its own meta-object.
 */
#pragma once

#include <tlxlite/global.h>

#include <QWidget>

class TLXLITE_EXPORT KLiteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteWidget(QWidget *parent, Qt::WindowFlags flags = {});
};
