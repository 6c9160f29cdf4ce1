#pragma once

#include <windows.h>

#include <atomic>

namespace kbase {

struct KMultiThreadModel
{
    using Count = std::atomic<ULONG>;
};

// IUnknown for an object with one interface, which has its identifier in kIid and a virtual
// destructor. A new object has one reference.
template<typename Interface, typename ThreadModel>
class KUnknown : public Interface
{
public:
    HRESULT QueryInterface(const IID &iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        if (!(iid == Interface::kIid || iid == IID_IUnknown))
            return E_NOINTERFACE;

        *out = static_cast<Interface *>(this);
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_count; }

    ULONG Release() override
    {
        const ULONG count = --m_count;
        if (count == 0) {
            m_count = kCountWhileDestroyed;
            delete this;
        }
        return count;
    }

private:
    // So that a reference taken and released during the destruction cannot start another.
    static constexpr ULONG kCountWhileDestroyed = 0x7fffffff;

    typename ThreadModel::Count m_count{1};
};

} // namespace kbase
