#pragma once

#include <khalvard/khalvmainwindow.h>
#include <tlxlite/core/kcoreapplication.h>

// The application object of the suite's shell. It owns the main windows.
class KHALVARD_EXPORT KHalvApplication : public KCoreApplication
{
    Q_OBJECT

public:
    using KCoreApplication::KCoreApplication;
    ~KHalvApplication() override;

    // Null under any other kind of application object.
    static KHalvApplication *instance();

    // The window is not shown, and is deleted when it is closed.
    KHalvMainWindow *createMainWindow(KHalvMainWindow::HeaderbarType type);

    // Oldest first.
    QList<KHalvMainWindow *> mainWindows() const { return m_mainWindows; }

    // The main window among the object's ancestors, or null.
    KHalvMainWindow *findRelativeHalvMainWindow(QObject *object) const;

private:
    QList<KHalvMainWindow *> m_mainWindows;
};
