#pragma once

#include "kugcenum.h"

#include <QStringList>
#include <QVariant>

// One of the user's own resources, on its way from the page through a task's steps and back.
struct KUgcResourceInfo
{
    // In the marketplace's collection.
    QString id;
    int resType = KUgcEnum::invalidResource;
    int appType = KUgcEnum::invalidApp;
    // With its suffix.
    QString name;
    quint64 size = 0;
    // In lower-case hexadecimal digits.
    QString md5;
    QString sha1;
    QString sha256;
    // Without the point.
    QString suffix;
    QString cloudFileId;
    QStringList previewCdnLinks;
    // These two are the page's, and go back to it as they came.
    int applyAction = 0;
    bool setBg = false;
    // The file to upload, or the downloaded one.
    QString localFilePath;
    QStringList localThumbFilePaths;
    int errorCode = KUgcEnum::SUCCESS;
    // Further results for the page.
    QVariantMap internExtraInfo;
};

// The record as a page is given it, and as a page gives it. Neither way carries every field.
QVariantMap resourceInfoToVariantMap(const KUgcResourceInfo &info);
KUgcResourceInfo resourceInfoFromVariantMap(const QVariantMap &map);
