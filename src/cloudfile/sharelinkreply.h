#pragma once

#include <tlxlite/cloud/replies.h>

#include <QJsonObject>

// The reply to a share-link call, as its step reads it.
struct ShareLinkReply
{
    ShareLinkReply(QString method, bool ok, const NimbIpcResult &result);

    bool succeeded() const { return state == 0 && hasResponse; }

    // For failure texts.
    QString ipcFailure() const { return method + " ipc failed"; }
    QString result() const { return response["result"].toString(); }
    QString responseText() const;

    QString method;
    // False when the call failed on its way, or was not accepted.
    bool arrived;
    int state;
    std::map<std::string, std::string> resultMap;
    bool hasResponse;
    QJsonObject response;
};
