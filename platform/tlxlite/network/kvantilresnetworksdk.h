#pragma once

#include <tlxlite/global.h>
#include <tlxlite/network/khttptransfer.h>
#include <tlxlite/network/records.h>

#include <QHash>
#include <QPointer>

#include <functional>

// Downloads to files, and uploads of a file or of bytes. Each call returns a task id, reports
// progress any number of times and then ends in one of its other two callbacks, all on later turns
// of the GUI thread. Any callback may be empty.
class TLXLITE_EXPORT KVantilResNetworkSDK
{
public:
    template<typename Value>
    using Callback = std::function<void(const QString &taskId, Value)>;
    using DownloadCallback = Callback<const kvantilresnetwork::DownloadSuccessInfo &>;
    using UploadCallback = Callback<const kvantilresupload::UploadSuccessInfo &>;
    using ProgressCallback = Callback<int>;
    using FailureCallback = Callback<const kvantilresnetwork::DownloadFailInfo &>;

    static KVantilResNetworkSDK &getInstance();

    QString startDownload(const kvantilresnetwork::DownloadArgs &args,
                          const DownloadCallback &onSuccess, const ProgressCallback &onProgress,
                          const FailureCallback &onFail);
    // Ends a download that has not answered yet: its reply is aborted and its partial file closed
    // before this returns, and none of its callbacks is called after. The partial file, hidden
    // beside the save path, is left to the caller. Any other id is passed over.
    void stopDownload(const QString &taskId);
    QString upload(const kvantilresnetwork::UploadArgs &args, const QByteArray &body,
                   const UploadCallback &onSuccess, const ProgressCallback &onProgress,
                   const FailureCallback &onFail);

private:
    QString nextTaskId() { return QString::number(++m_taskCount); }

    quint64 m_taskCount = 0;
    // The transfer that each download is at, until it answers.
    QHash<QString, QPointer<KHttpTransfer>> m_downloads;
};
