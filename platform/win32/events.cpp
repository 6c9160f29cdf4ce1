#include "events.h"

#include <QSemaphore>

HANDLE CreateEventA(void *, BOOL, BOOL signalled, const char *)
{
    return new QSemaphore(signalled ? 1 : 0);
}

BOOL SetEvent(HANDLE event)
{
    static_cast<QSemaphore *>(event)->release();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE event, DWORD timeoutMs)
{
    return static_cast<QSemaphore *>(event)->tryAcquire(1, int(timeoutMs)) ? WAIT_OBJECT_0
                                                                           : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE event)
{
    delete static_cast<QSemaphore *>(event);
    return TRUE;
}
