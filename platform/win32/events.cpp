/*
 * Backs event handles with heap objects that hold a semaphore; a wait works on any KernelObject,
 * and CloseHandle deletes the object, which ends the handle's use.
 */
#include "events.h"

#include "handles.h"

#include <QSemaphore>

namespace {

class Event : public KernelObject
{
public:
    explicit Event(bool signalled)
        : m_signals(signalled ? 1 : 0)
    {
    }

    void set() { m_signals.release(); }
    // 0xFFFFFFFF turns into -1, with which tryAcquire waits without end.
    bool wait(DWORD timeoutMs) override { return m_signals.tryAcquire(1, int(timeoutMs)); }

private:
    QSemaphore m_signals;
};

} // namespace

HANDLE CreateEventA(void *, BOOL, BOOL signalled, const char *)
{
    return toHandle(new Event(signalled));
}

BOOL SetEvent(HANDLE event)
{
    // The cast is unchecked, so the handle must be an event's.
    fromHandle<Event>(event)->set();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD timeoutMs)
{
    return fromHandle<KernelObject>(object)->wait(timeoutMs) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE object)
{
    delete fromHandle<KernelObject>(object);
    return TRUE;
}
