/*
 * Lets the tests drive a handler with one set of arguments, and gives the folders it saves in.
 * complete() fills in the arguments in place, so isReady(), localPath() and plan() can answer
 * differently after it.
 */
#pragma once

#include "support/suitetest.h"

#include <kvantilcorelite/ikvantilresourcehandler.h>

// One resource in the host's hands: its record, and the handler of its type.
struct Resource
{
    Resource(const QString &type, const QJsonObject &resInfo, const QString &id = "7")
        : handler(coreLite()->createResourceHandler(type))
        , args{type, id, {{"resInfo", resInfo.toVariantMap()}}}
    {
    }

    QVariantMap resInfo() const { return args.params["resInfo"].toMap(); }

    void complete() { handler->completeArgs(args); }
    bool isReady() const { return handler->isResourceReady(args); }
    QString localPath() { return handler->resourceLocalPath(args); }
    KxResourcesDownloadPlan plan() { return handler->downloadPlan(args); }

    // Not owned: the factory gives the same handler to each Resource of a type. It is null for an
    // unknown type, and the methods above need one that is known.
    IKVantilResourceHandler *handler;
    KxResourcesHandlerArgs args;
};

inline QString templatesPath(const QString &relativePath)
{
    return homePath("templates/" + relativePath);
}

inline QString shopPath(const QString &relativePath)
{
    return templatesPath("vantilresourceshop/" + relativePath);
}
