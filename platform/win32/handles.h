#pragma once

#include <win32/types.h>

// What a handle stands for. Each kind is waited for and closed in its own way.
class KernelObject
{
public:
    virtual ~KernelObject() = default;

    // True once the object is signalled, within the time.
    virtual bool wait(DWORD timeoutMs) = 0;
};

inline HANDLE toHandle(KernelObject *object)
{
    return object;
}

template<typename Kind>
Kind *fromHandle(HANDLE handle)
{
    return static_cast<Kind *>(static_cast<KernelObject *>(handle));
}
