#pragma once

#include <QString>

class KxWebViewAsynJSObject;
class KxWebViewJSApiHandler;
class QObject;

// A new handler for a bridge namespace, owned by the parent. Null for an unknown name.
KxWebViewJSApiHandler *createJsApiHandler(const QString &name, QObject *parent,
                                          KxWebViewAsynJSObject *jsObject);
