#pragma once

#include <QWidget>

// Stands in the place of a marketplace page while it loads: the skeleton that is registered under
// the key, and a button that closes the parent.
class KVantilLoadingPageWidget : public QWidget
{
    Q_OBJECT

public:
    KVantilLoadingPageWidget(QWidget *parent, const QString &skeletonKey);

private:
    void buildPage(const QString &skeletonKey);
};

// Hands the core plug-in's skeletons to the suite's registry, once in a process. False for as long
// as their file is missing.
bool registerSkeletonConfig();
