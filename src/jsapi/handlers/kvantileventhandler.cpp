#include "kvantileventhandler.h"

#include "core/base/logging.h"
#include "core/kvantilcorelitemgr.h"

#include <tlxlite/core/jsonhelper.h>

namespace {

// Null while the remote configuration is not ready, and once the application has begun to quit.
IKVantilCoreLite *readyConfiguration()
{
    IKVantilCoreLite *core = KVantilCoreLiteMgr::instance();
    return core && core->isZelCombReady() ? core : nullptr;
}

QString changeEventName(qint64 moduleGroupId)
{
    return QStringLiteral("event.zelcombconfig_%1.changed").arg(moduleGroupId);
}

} // namespace

void KVantilEventHandler::addZelCombConfigListener(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString callbackName = args.value("callbackName").toString();
    bool isNumber = false;
    const int id = args.value("moduleGroupId").toInt(&isNumber);
    if (callbackName.isEmpty() || !isNumber || m_watchedGroups.contains(id))
        return;

    IKVantilCoreLite *core = readyConfiguration();
    if (!core)
        return;

    core->addZelCombConfigWatch(id, this, SLOT(onZelCombConfigNotify(qint64, qint64)));
    m_watchedGroups.append(id);
    addEventListener(changeEventName(id), callbackName,
                     context.property("isResultBase64").toBool());
}

void KVantilEventHandler::onZelCombConfigNotify(qint64, qint64 moduleGroupId)
{
    const int id = int(moduleGroupId);
    IKVantilCoreLite *core = m_watchedGroups.contains(id) ? readyConfiguration() : nullptr;
    const QJsonObject config = core ? core->getZelCombConfig(id) : QJsonObject();
    if (config.isEmpty())
        return;

    const QString text = JsonHelper::convertQJsonToString(QJsonObject{
        {"moduleGroupId", moduleGroupId}, {"zelCombConfig", config}, {g_str_callstatus, g_str_ok}});
    broadcastEventToCurrentWebview(changeEventName(moduleGroupId), text);
    logInfo("KVantilEventHandler::onZelCombConfigNotify", text);
}
