#pragma once

#include <kvantilcorelite/ikvantilcorelite.h>

// The functions that kvantilcorelite.so exports. A host resolves them by name and calls them on its
// GUI thread, where every callback arrives too. They pass Qt and standard-library types, so host
// and module must be built against the same of each.

#define KVANTILCORELITE_EXPORT extern "C" Q_DECL_EXPORT

// The interface for the current host application. Null once the application has begun to quit.
KVANTILCORELITE_EXPORT IKVantilCoreLite *GetIKVantilCoreLite();
