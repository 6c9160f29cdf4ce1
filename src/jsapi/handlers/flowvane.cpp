#include "flowvane.h"

#include "core/base/localfolders.h"
#include "core/base/logging.h"
#include "core/base/suiteservices.h"
#include "core/base/vantilnetwork.h"

#include <tlxlite/cloud/kcloudsvrproxy.h>
#include <tlxlite/core/jsonhelper.h>

#include <QJsonDocument>
#include <QLocale>

using kvantilresnetwork::DownloadFailInfo;

namespace Flowvane {
namespace {

constexpr int kPersonalAccount = 0;

constexpr char kUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 "
                              "(KHTML, like Gecko) Chrome/66.0.3359.139 Safari/537.36";

QVariantMap headers(const QString &origin, const QString &contentType)
{
    return {
        {"User-Agent", kUserAgent},
        {"X-Requested-With", "XMLHttpRequest"},
        {"Origin", origin},
        {"content-type", contentType},
    };
}

QVariantMap queryParams(const QString &origin)
{
    return {
        {"header", headers(origin, "application/json")},
        {"plgName", "vantil_flowvane"},
        {"plgVersion", "1.0"},
    };
}

DownloadFailInfo failureOf(const QString &description)
{
    DownloadFailInfo failure;
    failure.description = description;
    return failure;
}

DownloadFailInfo noNetworkFailure()
{
    return failureOf("getVantilNetWork failed");
}

// A URL keeps no "%2E" for a dot: a group id "." or ".." would be taken out of the path, and the
// request would go to another address.
bool isPathSegment(const QString &groupId)
{
    return groupId != "." && groupId != "..";
}

bool isCompanyUser()
{
    KUserInfo user;
    if (const KCloudSvrProxy *proxy = cloudSvrProxy())
        proxy->getUserInfo(user);
    return user.companyId.toLongLong() != 0;
}

QString groupUrl(int companyId)
{
    if (companyId == kPersonalAccount)
        return driveBaseUrl() + "api/groups/private";
    return domainUrl("plus", "/")
        + QStringLiteral("groups/v1/companies/%1/users/self/groups/private").arg(companyId);
}

// A company's service answers with a list of groups, the drive with a single one.
QString readGroupId(const QJsonObject &answer)
{
    if (!answer.contains("groups"))
        return answer["result"] == "ok" ? answer["group"]["groupid"].toString() : QString();

    const QJsonArray groups = answer["groups"].toArray();
    for (const QJsonValue &group : groups) {
        if (group["type"] == "corpspecial") {
            const QJsonValue id = group["group_id"];
            return QString::number(id.isBool() ? 0 : id.toVariant().toLongLong());
        }
    }
    return {};
}

QString readFileId(const QJsonObject &answer)
{
    // As a plain text, a large round number would come out with an exponent.
    const QVariant id = answer["id"].toVariant();
    return id.userType() == QMetaType::Double
        ? QString::number(id.toDouble(), 'f', QLocale::FloatingPointShortest)
        : id.toString();
}

QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString formField(const QString &key, const QString &value)
{
    return '&' + percentEncoded(key) + '=' + percentEncoded(value);
}

QString newFileForm(const QString &groupId, const QString &name, const QString &category,
                    const QString &templateId, const QMap<QString, QString> &extraParams)
{
    QString form = "add_name_index=true";
    form += formField("groupid", groupId);
    form += formField("name", removeFileNameSpecials(name).remove('"'));
    form += formField("parentid", "0");
    form += formField("flowvane_category", category);
    form += formField("flowvane_template", templateId);
    for (auto extra = extraParams.begin(); extra != extraParams.end(); ++extra)
        form += formField(extra.key(), extra.value());
    return form;
}

} // namespace

void requestWorkspace(GroupCallback onSuccess, FailureCallback onFailure)
{
    const auto fnGetPersonalAccountGroupId = [onSuccess, onFailure] {
        logInfo("Flowvane::fnGetPersonalAccountGroupId");
        requestGroupIdByCompanyId(kPersonalAccount, onSuccess, onFailure);
    };

    const QString url = workspaceUrl();
    const auto answered = [=](const QByteArray &body) {
        const QJsonDocument answer = QJsonDocument::fromJson(body);
        if (!answer.isObject()) {
            logInfo(QStringLiteral("Flowvane::Orvo Plus request ok, json error. url: %1, "
                                   "response: %2")
                        .arg(url, QString::fromUtf8(body)));
            return fnGetPersonalAccountGroupId();
        }
        const int companyId = answer["workspace"].toInt();
        logInfo(QStringLiteral("Flowvane::Orvo Plus request success. url: %1, workspace: %2")
                    .arg(url, QString::number(companyId)));
        requestGroupIdByCompanyId(companyId, onSuccess, onFailure);
    };
    const auto failed = [url, fnGetPersonalAccountGroupId](const DownloadFailInfo &failure) {
        logInfo(QStringLiteral("Flowvane::Orvo Plus request error. url: %1, errorInfo: %2")
                    .arg(url, downloadFailInfoToString(failure)));
        fnGetPersonalAccountGroupId();
    };

    const bool sent = isCompanyUser()
        && sendVantilRequest(url, queryParams(plusSvrBaseUrl()), kvantilresnetwork::Get, answered,
                             failed);
    if (!sent)
        fnGetPersonalAccountGroupId();
}

void requestGroupIdByCompanyId(int companyId, GroupCallback onSuccess, FailureCallback onFailure)
{
    const QString url = groupUrl(companyId);
    logInfo(QStringLiteral("Flowvane::requestGroupIdByCompanyId. url:%1, companyId:%2")
                .arg(url, QString::number(companyId)));

    const auto answered = [url, companyId, onSuccess](const QByteArray &body) {
        const QString groupId = readGroupId(JsonHelper::convertByteArrayToQJson(body));
        logInfo(QStringLiteral("Flowvane::requestGroupIdByCompanyId success. url: %1, groupId: %2")
                    .arg(url, groupId));
        onSuccess(groupId, companyId, body);
    };
    const auto failed = [url, onFailure](const DownloadFailInfo &failure) {
        logInfo(QStringLiteral("Flowvane::requestGroupIdByCompanyId error. url: %1, errorInfo: %2")
                    .arg(url, downloadFailInfoToString(failure)));
        onFailure(failure);
    };

    const QVariantMap params = queryParams(driveBaseUrl());
    if (!sendVantilRequest(url, params, kvantilresnetwork::Get, answered, failed))
        onFailure(noNetworkFailure());
}

void requestNewFile(const QString &groupId, const QString &name, const QString &category,
                    const QString &templateId, const QMap<QString, QString> &extraParams,
                    FileCallback onSuccess, FailureCallback onFailure)
{
    if (!isPathSegment(groupId))
        return onFailure(failureOf("the group id is no path segment"));

    const QString url = QStringLiteral("%1api/v3/groups/%2/files/new_empty")
                            .arg(driveBaseUrl(), percentEncoded(groupId));
    const QString form = newFileForm(groupId, name, category, templateId, extraParams);

    const auto answered = [url, onSuccess](const QByteArray &body) {
        const QString fileId = readFileId(JsonHelper::convertByteArrayToQJson(body));
        logInfo(
            QStringLiteral("Flowvane::requestNewFile ok. url: %1, fileId: %2").arg(url, fileId));
        onSuccess(fileId, body);
    };
    const auto failed = [url, form, onFailure](const DownloadFailInfo &failure) {
        logInfo(QStringLiteral("Flowvane::requestNewFile error. url: %1, params: %2, errorInfo: %3")
                    .arg(url, form, downloadFailInfoToString(failure)));
        onFailure(failure);
    };

    const QVariantMap params{
        {"header", headers(driveBaseUrl(), "application/x-www-form-urlencoded")},
        {"data", form},
    };
    if (!sendVantilRequest(url, params, kvantilresnetwork::Post, answered, failed))
        onFailure(noNetworkFailure());
}

QString driveBaseUrl()
{
    return domainUrl("drive", "/");
}

QString plusSvrBaseUrl()
{
    return domainUrl("plussvr", "/");
}

QString workspaceUrl()
{
    return plusSvrBaseUrl() + "compose/v1/users/self/workspaces?comp_status=active&fields=name";
}

} // namespace Flowvane
