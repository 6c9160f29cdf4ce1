#pragma once

#include "legacy/thread/kpromise.h"

#include <khalvard/khalvpluginwidget.h>
#include <tlxlite/bridge/kxwebviewjsapihandler.h>

#include <memory>

class KHalvMainWindow;

// "vantil.halv.ai": starts the suite's AI features, in the main window that holds the page.
class KVantilHalvAIJSHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    // A new text document or presentation, whose assistant gets the call's arguments. No reply.
    virtual void openOrvoAIGC(KxWebViewJSContext &context);
    virtual void openOrviAIGC(KxWebViewJSContext &context);

    // Creates the online diagram "name" in the user's cloud drive and opens it. Only a failure is
    // answered: at once for a signed-out user or a bad name, later for a request that fails or
    // whose answers name no group or no file.
    virtual void openFlowvaneAIGC(KxWebViewJSContext &context);

private:
    struct NewDiagram;
    using NewDiagramPtr = std::shared_ptr<NewDiagram>;
    using Callback = vantil::base::PromiseCallback;
    using DiagramStep = void (KVantilHalvAIJSHandler::*)(const NewDiagramPtr &diagram,
                                                         const Callback &resolve,
                                                         const Callback &reject);

    void newBlankDocument(KHalvPluginWidget::WidgetType pageType, const QString &templatePath);
    KHalvMainWindow *targetMainWindow(KHalvPluginWidget::WidgetType pageType);

    void newFlowvaneFile(const NewDiagramPtr &diagram);
    void requestGroupId(const NewDiagramPtr &diagram, const Callback &resolve,
                        const Callback &reject);
    void requestNewFile(const NewDiagramPtr &diagram, const Callback &resolve,
                        const Callback &reject);
    void onRequestError(const NewDiagramPtr &diagram, const Callback &resolve,
                        const Callback &reject);
    void openFlowvanePage(const QVariantMap &diagram);
};
