#pragma once

#include <kvantilcorelite/cloudfile.h>
#include <kvantilcorelite/ikvantilcorelite.h>
#include <kvantilcorelite/resourcedownload.h>

class KxWebViewJSContext;

// The functions that kvantilcorelite.so exports. A host resolves them by name and calls them on its
// GUI thread, where every callback arrives too. They pass Qt and standard-library types, so host
// and module must be built against the same of each.

#define KVANTILCORELITE_EXPORT extern "C" Q_DECL_EXPORT

// The interface for the current host application. Null once the application has begun to quit.
KVANTILCORELITE_EXPORT IKVantilCoreLite *GetIKVantilCoreLite();

// Downloads a marketplace resource into the template download folder. A font or word art is also
// unzipped, into a folder beside it. Params: "rid" for style sets, themes and content blocks, "url"
// for AI word art.
//
// One of the callbacks follows, and either may be empty. An unsupported kind or an id that is unfit
// for a file name fails inside the call; an empty id or NoKind does nothing at all.
KVANTILCORELITE_EXPORT void DownloadResource(const QString &resourceId, const int &kind,
                                             const QVariantMap &params,
                                             const vantil::download::SuccessCallback &onSuccess,
                                             const vantil::download::FailureCallback &onFail);

// The user's cloud drive. Callbacks come on a later turn, and an empty one is skipped. Nothing has
// a time-out: when the drive's service does not take a call or never answers it, no callback comes.
// A cloudDir is a path of folders separated by "|".

// Each returns its task's id. Progress comes any number of times, then success or failure once.
// Without a fileName the upload keeps the name of the local file.
KVANTILCORELITE_EXPORT QString UploadFileToCloud(const QString &cloudDir, const QString &filePath,
                                                 const QString &fileName,
                                                 CloudUploadCallback success,
                                                 CloudUploadCallback progress,
                                                 CloudUploadCallback failure);
KVANTILCORELITE_EXPORT QString DownloadFile(const QString &fileId, const QString &downloadPath,
                                            CloudDownloadCallback success,
                                            CloudDownloadCallback progress,
                                            CloudDownloadCallback failure);

// After either, the task calls back no more. Only the first also stops the service's transfer.
KVANTILCORELITE_EXPORT void CancelUploadFileToCloud(const QString &taskId);
KVANTILCORELITE_EXPORT void CancelTask(const QString &taskId);

// Returns the id that the callback will get. Deleting a file that is not in the folder succeeds.
KVANTILCORELITE_EXPORT QString DeleteCloudFile(const QString &cloudDir, const QString &fileId,
                                               CloudDeleteCallback callback);

// Returns the id that the callback will get. The sizes are in bytes; when the service fails, they
// are those that the suite stored last.
KVANTILCORELITE_EXPORT QString GetCloudStorageInfo(CloudStorageCallback callback);

// These two ask the service. While nobody is signed in they drop the callback.
KVANTILCORELITE_EXPORT void GetPersonalWorkspaceForbid(WorkspaceForbidCallback callback);
KVANTILCORELITE_EXPORT void GetCorpSpecialGroupId(const QString &companyId,
                                                  CorpGroupCallback callback);

// What is known without asking; it is refreshed at each sign-in. The id "0" stands for no group.
KVANTILCORELITE_EXPORT bool IsPersonalWorkspaceForbid();
KVANTILCORELITE_EXPORT QString CorpSpecialGroupId();

// Finds or makes the file's share link. The groupId may be empty. On success the map holds
// "linkInfo": "link_url", "status", "permission", and "range" or, for a company's file, "rangeId".
// On failure, which includes a call that the service does not take, it holds the text "errorInfo".
KVANTILCORELITE_EXPORT void OpenCloudFileSharelink(const QString &fileId, const QString &groupId,
                                                   ShareLinkCallback callback);

// A web page's calls about the user's own resources. jsApi is the page's object, which is held
// weakly; the context has the call's "params" and "callback", and takes the synchronous reply.
// Later replies and events go to the page's functions, provided that jsApi is a KxCommonJsApi.
KVANTILCORELITE_EXPORT void UploadUgcResource(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void InsertUgcResource(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void DeleteUgcResource(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void CancelUgcTask(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void CancelAllUploadTasks(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void GetCloudSpaceInfo(QObject *jsApi, KxWebViewJSContext &context);
KVANTILCORELITE_EXPORT void IsPersonalWorkspaceForbidJsApi(QObject *jsApi,
                                                           KxWebViewJSContext &context);

// The calendar side panel, owned by the parent; null without one. Once it has been shown, it shows
// and hides itself as the signed-in user has events or none. Its slots onUpdateSubscription() and
// onRequestSubscription(bool force) ask for them again, the second at most every five minutes
// unless forced.
KVANTILCORELITE_EXPORT QWidget *CreateVantilCalendarRightPanel(QWidget *parent);
