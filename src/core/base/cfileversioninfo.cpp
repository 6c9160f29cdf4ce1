#include "cfileversioninfo.h"

#include <QString>

#include <vector>
#include <windows.h>

namespace vantil::base {
namespace {

struct Translation
{
    WORD language;
    WORD codePage;
};

struct VersionValue
{
    const char *name;
    std::wstring CFileVersionInfo::*member;
};

constexpr VersionValue kValues[] = {
    {"Comments", &CFileVersionInfo::comments},
    {"CompanyName", &CFileVersionInfo::companyName},
    {"FileDescription", &CFileVersionInfo::fileDescription},
    {"FileVersion", &CFileVersionInfo::fileVersion},
    {"InternalName", &CFileVersionInfo::internalName},
    {"LegalCopyright", &CFileVersionInfo::legalCopyright},
    {"LegalTrademarks", &CFileVersionInfo::legalTrademarks},
    {"OriginalFilename", &CFileVersionInfo::originalFilename},
    {"PrivateBuild", &CFileVersionInfo::privateBuild},
    {"ProductName", &CFileVersionInfo::productName},
    {"ProductVersion", &CFileVersionInfo::productVersion},
    {"SpecialBuild", &CFileVersionInfo::specialBuild},
};

std::vector<char> readBlock(const wchar_t *path)
{
    wchar_t program[MAX_PATH] = {};
    if (!path) {
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        path = program;
    }

    std::vector<char> block(GetFileVersionInfoSizeW(path, nullptr));
    if (block.empty() || !GetFileVersionInfoW(path, 0, DWORD(block.size()), block.data()))
        return {};
    return block;
}

// Null when the block has no such value, or one shorter than minimumLength.
template<typename Value>
const Value *query(const std::vector<char> &block, const QString &path, UINT minimumLength)
{
    void *value = nullptr;
    UINT length = 0;
    const bool found = !block.empty()
        && VerQueryValueW(block.data(), path.toStdWString().c_str(), &value, &length);
    return found && length >= minimumLength ? static_cast<const Value *>(value) : nullptr;
}

} // namespace

CFileVersionInfo::CFileVersionInfo(const wchar_t *path)
{
    const std::vector<char> block = readBlock(path);
    const auto *translation =
        query<Translation>(block, "\\VarFileInfo\\Translation", sizeof(Translation));
    if (!translation)
        return;

    for (const VersionValue &value : kValues) {
        const QString valuePath =
            QString::asprintf("\\StringFileInfo\\%04x%04x\\%s", translation->language,
                              translation->codePage, value.name);
        if (const auto *text = query<wchar_t>(block, valuePath, 1))
            this->*value.member = text;
    }
}

} // namespace vantil::base
