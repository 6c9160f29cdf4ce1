#pragma once

#include <QObject>

// Pages know these values by their key names in lower case, services and reports by their numbers.
class KUgcEnum : public QObject
{
    Q_OBJECT

public:
    enum KUgcResourceType {
        invalidResource = -1,
        TEMPLATE = 1,
        TABLE = 2,
        SLIDE = 3,
        FONT = 5,
        TEXTBOX = 7,
        PICTURES = 8,
        ICONS = 9,
        CHARTS = 10,
        AUDIO = 12,
        VIDEO = 13,
        SINGLESHAPE = 24,
        GROUPSHAPE = 25,
        PICTURE = 26,
        ICON = 27,
    };
    Q_ENUM(KUgcResourceType)

    enum KUgcAppType { invalidApp = -1, ORVO = 1, ORVE = 2, ORVI = 3, PDF = 4 };
    Q_ENUM(KUgcAppType)

    enum KUgcErrorCode {
        NO_SUPPORT = -1,
        SUCCESS = 0,
        USER_CANCEL = 1,
        CLOUD_SPACE_NOT_ENOUGH = 2,
        CLOUD_NETWORK_ERROR = 4,
        BX9_UPLOAD_ERROR = 5,
        VANTIL_ADD_RECORD_ERROR = 6,
        VANTIL_DELETE_RECORD_ERROR = 7,
        TASK_ID_NOT_FOUND = 8,
        GENERATE_THUMB_IMAGE_ERROR = 9,
        NOT_SUPPORT_FORMAT_SELECTED_ERROR = 10,
        CLOUD_CACHE_IS_FULL_ERROR = 11,
        CLOUD_PERSONAL_WORKSPACE_FORBID = 12,
        USER_SELECT_MIX_TYPE_ERROR = 13,
        INTERNAL_ERROR_CODE_BASE = 65535,
        CLOUD_FILE_NOT_FOUND_ERROR = 65536,
    };
    Q_ENUM(KUgcErrorCode)

    enum KUgcNotifyType { UPLOAD_BEGIN = 1, UPLOAD_SUCCESS = 2, UPLOAD_FAILURE = 3 };
    Q_ENUM(KUgcNotifyType)

    KUgcEnum() = delete;
};

// A value's key name in lower case; empty for a value that has none.
QString ugcResourceTypeText(int type);
QString ugcAppTypeText(int type);
QString ugcErrorCodeText(int code);

// The value of a key name, in any case; -1 for a text that is none.
int ugcResourceTypeFromText(const QString &text);
int ugcAppTypeFromText(const QString &text);
