#pragma once

#include <tlxlite/bridge/kxresourceshandlerargs.h>
#include <tlxlite/bridge/kxwebviewasynjsobject.h>

namespace vantil {

enum class FunctionError { General = 1, FileNotFound = 16 };

} // namespace vantil

// The object behind a marketplace page. There is no document to put a resource into here, so its
// operations reach the page as functions of the same names.
class TLXLITE_EXPORT KxCommonJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KxWebViewAsynJSObject::KxWebViewAsynJSObject;

    virtual void applyResource(const KxResourcesHandlerArgs &args);
    Q_INVOKABLE void publishMsg(vantil::FunctionError error, const QString &message);
};
