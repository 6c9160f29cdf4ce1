// The suite's own replies of the cloud-drive service. A state of 0 means success.

include "nimb.thrift"

namespace cpp orvo.nimb

struct NimbIpcResult {
    1: required i32 state
    2: map<string, string> resultMap
    3: string value
}

struct DownloadCloudFilesExResult {
    1: required i32 state
    2: list<string> taskIds
}

struct GetStorageInfoResult {
    1: required i32 state
    2: i64 usedSpace
    3: i64 totalSpace
}

struct CorpGroup {
    1: string id
    2: string type
}

struct GetCorpSpecialResult {
    1: required i32 state
    2: list<CorpGroup> groups
}

struct Workspace {
    1: string id
    2: map<string, string> properties
}

struct GetWorkspaceStatusResult {
    1: required i32 state
    2: string companyId
    3: list<Workspace> workspaces
}

struct GetGroupInfoListResult {
    1: required i32 state
    2: list<nimb.GroupInfo> groups
}

struct RemoveResult {
    1: required i32 state
    2: string result
}
