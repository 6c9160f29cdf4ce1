#pragma once

#include "kugcasyncaction.h"
#include "legacy/thread/kpromise.h"

#include <QMap>

// Sends all thumbnails to the object storage at once, and adds their links to the record in the
// thumbnails' order.
class KUgcThumbUploadBX9Action : public KUgcAsyncAction
{
    Q_OBJECT

public:
    void exec() override;

private:
    using Hop = vantil::base::PromiseCallback;

    void uploadAll(const QByteArrayList &contents);
    void upload(int index, const QByteArray &content, const Hop &resolve, const Hop &reject);
    void addLink(int index, const QString &link);
    void finish();

    // By the index of their thumbnails.
    QMap<int, QString> m_uploadedLinks;
};

// Where the object storage keeps a thumbnail that is sent now.
QString ugcCloudObjectKey(int resType);
