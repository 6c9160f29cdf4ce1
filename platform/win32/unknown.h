#pragma once

#include <win32/types.h>

#include <array>
#include <tuple>

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_FAIL = HRESULT(0x80004005);

using ULONG = std::uint32_t;

struct IID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    std::array<std::uint8_t, 8> Data4;
};

inline bool operator==(const IID &a, const IID &b)
{
    return std::tie(a.Data1, a.Data2, a.Data3, a.Data4)
        == std::tie(b.Data1, b.Data2, b.Data3, b.Data4);
}

constexpr IID IID_IUnknown{0, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID &iid, void **out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
