#include <kvantilcorelite/exports.h>

#include "jsapi/handlers/ugcresource/kvantilugcresourcemanager.h"

void UploadUgcResource(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->uploadUgcResource(jsApi, context);
}

void InsertUgcResource(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->insertUgcResource(jsApi, context);
}

void DeleteUgcResource(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->deleteUgcResource(jsApi, context);
}

void CancelUgcTask(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->cancelUgcTask(jsApi, context);
}

void CancelAllUploadTasks(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->cancelAllUploadTasks(jsApi, context);
}

void GetCloudSpaceInfo(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->getCloudSpaceInfo(jsApi, context);
}

void IsPersonalWorkspaceForbidJsApi(QObject *jsApi, KxWebViewJSContext &context)
{
    KVantilUgcResourceManager::instance()->isPersonalWorkspaceForbid(jsApi, context);
}
