#pragma once

#include <kvantilbase/ikvantilsharedmemory.h>

// The marketplace's shared memory; null while its library cannot be loaded.
IKVantilSharedMemory *getVantilSharedMemory();
