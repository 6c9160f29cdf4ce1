#include "vantilsharedmemory.h"

#include "libraryloader.h"

IKVantilSharedMemory *getVantilSharedMemory()
{
    static void *function = nullptr;
    resolveBaseLibraryFunction("GetVantilSharedMemory", &function);
    return function ? reinterpret_cast<decltype(&GetVantilSharedMemory)>(function)() : nullptr;
}
