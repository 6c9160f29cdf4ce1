// What the module and the cloud-drive service exchange. Field ids and names are shared with the
// service: never change or reuse one.

namespace cpp orvo.nimb

// The service sends more values than are named here. UNKNOWN widens each C++ enumeration so that it
// may hold any of them.
enum ListState { OK = 0, UNKNOWN = -2147483648 }
enum GroupState { OK = 0, UNKNOWN = -2147483648 }
enum FileState { NORMAL = 0, UNKNOWN = -2147483648 }
enum VirtualType { NONE = 0, UNKNOWN = -2147483648 }

enum ListFilter { ALL = 0 }

// Arguments

struct NimbIpcArg {
    1: required string nameSpace
    2: required string method
    3: required map<string, string> argMap
}

struct DownloadFileInfo {
    1: required string fileId
    2: required string historyId
    3: required string downloadPath
    4: bool isDirPath = true
}

struct DownloadCloudFilesExArg {
    1: required list<DownloadFileInfo> fileInfo
    3: map<string, string> extraParam
}

struct GetCorpSpecialArg {
    1: required string companyId
    2: map<string, string> extraParam
}

struct GetStorageInfoArg {
    1: required string userId
    2: map<string, string> extraParam
}

struct GetInfoListArg {
    1: required string userId
    2: required string groupId
    3: required string parentId
    4: required ListFilter filter = ListFilter.ALL
    5: required i32 depth = 1
    6: bool needSync = true
    7: bool usedV5 = false
    8: map<string, string> extraParam
}

struct GetWorkspaceStatusArg {
    1: required list<string> statusList
    2: required string fields
    3: map<string, string> extraParam
}

struct RemoveArg {
    1: required string userId
    2: required string groupId
    3: required string id
    4: required string taskId
    5: required string parentId
    6: required string fileType
    7: string fileId
    8: bool removeCompletely = false
    9: bool showErrorBubble = true
    10: string filePath
    11: map<string, string> extraParam
}

// What comes back

struct UserAcl {
    1: required bool bRead
    2: required bool bNewEmpty
    3: required bool bUpload
    4: required bool bUpdate
    5: required bool bRename
    6: required bool bMove
    7: required bool bCopy
    8: required bool bShare
    9: required bool bRemove
    10: required bool bDownload
    11: required bool bHistory
    12: required bool bSecret
    13: map<string, string> extraParam
}

struct GroupInfo {
    1: required GroupState state
    2: required string id
    3: required i64 ctime
    4: required i64 mtime
    5: required string name
    6: required string creator
    7: required string type
    8: required string cache
    9: required string userRole
    10: UserAcl userAcl
    11: i64 member_count
    12: bool autoUpdate = false
    13: string creator_id
    14: string creator_avatar
    15: string companyId
    16: string linkFolderId
    17: map<string, string> extraParam
}

struct CloudItem {
    1: required string groupId
    2: required string parentId
    3: required string id
    4: required i64 size
    5: required string name
    6: required string type
    7: required string creator
    8: required string modifier
    9: required i64 ctime
    10: required i64 mtime
    11: required string cache
    12: required bool deleted
    13: required FileState fileState
    14: required string taskId
    15: required i32 progress = -1
    16: required double averageSpeed
    17: required UserAcl userAcl
    18: string fileId
    19: string tipDescribe
    20: list<string> category
    21: VirtualType virtualType = VirtualType.NONE
    22: bool autoUpdate = false
    23: i64 cloudVersion = 0
    24: bool syncFolder = false
    25: string linkGroupId
    26: string originType
    27: string roamingPath
    28: string companyId
    29: i64 shareCTime = 0
    30: map<string, string> extraParam
}

struct GetInfoListResult {
    1: required ListState state
    2: required string userId
    3: required list<CloudItem> itemInfos
    4: list<CloudItem> virtualItemInfos
    5: map<string, string> extraParam
}
