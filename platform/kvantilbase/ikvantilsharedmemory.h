#pragma once

#include <QString>

// Texts that the suite's modules and processes leave for each other.
class IKVantilSharedMemory
{
public:
    // A memory is the file memory/<name>.ini in the office home, with a group for each module.
    virtual bool set(const QString &memoryName, int version, const QString &module,
                     const QString &key, const QString &value) = 0;

protected:
    ~IKVantilSharedMemory() = default;
};

// Resolved by name from the library "kvantilbase".
extern "C" Q_DECL_EXPORT IKVantilSharedMemory *GetVantilSharedMemory();
