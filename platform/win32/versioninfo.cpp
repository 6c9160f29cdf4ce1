#include "versioninfo.h"

#include <QFile>

#include <cstring>
#include <cwchar>
#include <elf.h>
#include <string_view>

namespace {

constexpr char kSectionName[] = ".version_resource";
constexpr quint64 kMaxSectionSize = 64 * 1024;

QByteArray readAt(QFile &file, quint64 offset, quint64 size)
{
    const bool found =
        size <= kMaxSectionSize && offset < quint64(file.size()) && file.seek(qint64(offset));
    return found ? file.read(qint64(size)) : QByteArray();
}

// What lies beyond the end of the file reads as zeros.
template<typename Record>
Record recordAt(QFile &file, quint64 offset)
{
    Record record{};
    const QByteArray bytes = readAt(file, offset, sizeof record);
    std::memcpy(&record, bytes.constData(), size_t(bytes.size()));
    return record;
}

QByteArray versionBlock(LPCWSTR path)
{
    QFile file(QString::fromWCharArray(path));
    if (!file.open(QIODevice::ReadOnly) || file.peek(SELFMAG) != ELFMAG)
        return {};

    const auto header = recordAt<Elf64_Ehdr>(file, 0);
    const auto sectionAt = [&](int index) {
        return recordAt<Elf64_Shdr>(file, header.e_shoff + quint64(index) * header.e_shentsize);
    };
    const quint64 names = sectionAt(header.e_shstrndx).sh_offset;
    const QByteArray wanted(kSectionName, sizeof kSectionName);

    for (int index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr section = sectionAt(index);
        if (readAt(file, names + section.sh_name, sizeof kSectionName) != wanted)
            continue;
        // The padding ends the last path, its value and the list, whatever the file holds.
        return readAt(file, section.sh_offset, section.sh_size).append(4 * sizeof(wchar_t), '\0');
    }
    return {};
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD *)
{
    return DWORD(versionBlock(path).size());
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD, DWORD size, void *block)
{
    const QByteArray bytes = versionBlock(path);
    if (bytes.isEmpty() || DWORD(bytes.size()) > size)
        return FALSE;
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    return TRUE;
}

BOOL VerQueryValueW(const void *block, LPCWSTR path, void **value, UINT *length)
{
    for (auto next = static_cast<LPCWSTR>(block); *next;) {
        const std::wstring_view key(next);
        const std::wstring_view text(next + key.size() + 1);
        if (key == path) {
            const bool isTable = key == L"\\VarFileInfo\\Translation";
            *value = const_cast<wchar_t *>(text.data());
            *length = UINT(isTable ? text.size() * sizeof(wchar_t) : text.size() + 1);
            return TRUE;
        }
        next = text.data() + text.size() + 1;
    }
    return FALSE;
}
