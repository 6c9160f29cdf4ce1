/*
 * Every exported call takes the same path: dispatch() finds the calling page's handler and invokes
 * the given member function on it with the call's context. Handlers are made on demand and held by
 * guarded pointers in a map keyed by the page's address, so one that has deleted itself reads as
 * null.
 */
#include "kvantilugcresourcemanager.h"

#include "core/base/applicationowned.h"
#include "kvantilugcresourcehandlerimpl.h"

KVantilUgcResourceManager *KVantilUgcResourceManager::instance()
{
    return vantil::base::applicationOwned<KVantilUgcResourceManager>();
}

void KVantilUgcResourceManager::uploadUgcResource(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::uploadUgcResource, page, context);
}

void KVantilUgcResourceManager::insertUgcResource(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::insertUgcResource, page, context);
}

void KVantilUgcResourceManager::deleteUgcResource(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::deleteUgcResource, page, context);
}

void KVantilUgcResourceManager::cancelUgcTask(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::cancelUgcTask, page, context);
}

void KVantilUgcResourceManager::cancelAllUploadTasks(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::cancelAllUploadTasks, page, context);
}

void KVantilUgcResourceManager::getCloudSpaceInfo(QObject *page, KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::getCloudSpaceInfo, page, context);
}

void KVantilUgcResourceManager::isPersonalWorkspaceForbid(QObject *page,
                                                          KxWebViewJSContext &context)
{
    dispatch(&KVantilUgcResourceHandlerImpl::isPersonalWorkspaceForbid, page, context);
}

KVantilUgcResourceHandlerImpl *KVantilUgcResourceManager::getHandler(QObject *page)
{
    // Asks for the entry and not for a live handler. A page whose handler has gone keeps its
    // entry, so it gets no second handler and destroyed is connected once for it. Calls with a
    // null page share the entry under the null key.
    if (!m_handlers.contains(page)) {
        m_handlers.insert(page, new KVantilUgcResourceHandlerImpl(page, this));
        // The next page may be given the same address.
        if (page)
            connect(page, &QObject::destroyed, this, [this, page] { m_handlers.remove(page); });
    }
    return m_handlers.value(page);
}

void KVantilUgcResourceManager::dispatch(WebMethod method, QObject *page,
                                         KxWebViewJSContext &context)
{
    // For a page whose handler has gone the call ends here, with nothing written to the context.
    if (KVantilUgcResourceHandlerImpl *handler = getHandler(page))
        (handler->*method)(context);
}
