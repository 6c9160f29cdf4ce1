#include "kxwebviewasynjsobject.h"

void KxWebViewAsynJSObject::callJsFunction(const QString &functionName, const QString &jsonText,
                                           bool)
{
    emit pageFunctionCalled(functionName, jsonText);
}

void KxWebViewAsynJSObject::publishResult(KxWebViewJSContext &context)
{
    emit pageFunctionCalled(context.getValue("callback", {}).toString(), context.jsonText());
}
