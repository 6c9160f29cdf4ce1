#pragma once

#include <string>

namespace vantil::base {

// The standard values of a file's version resource, in its first translation. Each is empty when
// the file does not have it.
class CFileVersionInfo
{
public:
    CFileVersionInfo() = default;
    // A null path reads the running program.
    explicit CFileVersionInfo(const wchar_t *path);
    virtual ~CFileVersionInfo() = default;

    std::wstring comments;
    std::wstring companyName;
    std::wstring fileDescription;
    std::wstring fileVersion;
    std::wstring internalName;
    std::wstring legalCopyright;
    std::wstring legalTrademarks;
    std::wstring originalFilename;
    std::wstring privateBuild;
    std::wstring productName;
    std::wstring productVersion;
    std::wstring specialBuild;
};

} // namespace vantil::base
