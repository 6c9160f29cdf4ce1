#pragma once

#include <tlxlite/bridge/kxresourceshandlerargs.h>
#include <tlxlite/network/records.h>

#include <QObject>

// One file to download. It goes into the plan's folder, under fileName.
struct KxResourcesDownloadItem
{
    // The main address, then its alternatives.
    QStringList urls;
    // Empty when the arguments name no file that could be saved.
    QString fileName;
    kvantilresnetwork::DownloadArgs args;
    QString reservedText;
};

// What the host has to download for a resource. The reserved fields are the host's and stay empty.
struct KxResourcesDownloadPlan
{
    QString reservedText1;
    // May have to be created, and may or may not end with a separator.
    QString targetDir;
    QList<KxResourcesDownloadItem> items;
    QString reservedText2;
    // Set in every plan but a picture frame's.
    bool flag = false;
    QVariantMap reservedMap;
};

// Answers the host's questions about the resources of one type; the host downloads and inserts.
//
// The usual order is checkArgs, completeArgs, isResourceReady, downloadPlan: the last two trust the
// paths that completeArgs has put into the record. Those lie in the type's folder, whatever a page
// has sent; only a "commercial" resource goes where the host proposes.
//
// A handler keeps no state and is shared. Call it on the GUI thread. It lasts until the module is
// unloaded, unless the host deletes it. Hosts call the operations by position: never reorder them.
class IKVantilResourceHandler
{
public:
    virtual ~IKVantilResourceHandler() = default;

    // Whether the resource's files are on disk.
    virtual bool isResourceReady(const KxResourcesHandlerArgs &args) = 0;
    // Adds the local paths to the record.
    virtual void completeArgs(KxResourcesHandlerArgs &args) = 0;
    // Some handlers note their answer in the record as well.
    virtual QString resourceLocalPath(KxResourcesHandlerArgs &args) = 0;
    // Empty when there is none.
    virtual QString hoverImagePath(const KxResourcesHandlerArgs &args) = 0;
    // An error text; empty when the arguments are usable.
    virtual QString checkArgs(const KxResourcesHandlerArgs &args) = 0;
    // The actions that the host may offer: a string list, one string, or invalid for none.
    virtual QVariant actionList(const QString &action, bool flag) = 0;
    virtual KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) = 0;
};

Q_DECLARE_INTERFACE(IKVantilResourceHandler, "IKVantilResourceHandler")
