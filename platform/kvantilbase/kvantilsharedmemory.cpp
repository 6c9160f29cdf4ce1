#include "ikvantilsharedmemory.h"

#include <zorn/dirs.h>

#include <QSettings>

namespace {

class KVantilSharedMemory final : public IKVantilSharedMemory
{
public:
    bool set(const QString &memoryName, int, const QString &module, const QString &key,
             const QString &value) override
    {
        QSettings memory(zorn::dirs::officeHome() + "/memory/" + memoryName + ".ini",
                         QSettings::IniFormat);
        memory.setValue(module + '/' + key, value);
        memory.sync();
        return memory.status() == QSettings::NoError;
    }
};

} // namespace

IKVantilSharedMemory *GetVantilSharedMemory()
{
    static KVantilSharedMemory memory;
    return &memory;
}
