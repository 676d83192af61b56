// The Windows calls the plug-in makes, answered from the host's model.
#include "sdk/win32/Windows.h"

#include "host/Host.h"

SHORT GetAsyncKeyState(int vKey) { return qmhost::Host::instance().asyncKeyState(vKey); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    count->QuadPart = qmhost::Host::instance().performanceCounter();
    return 1;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    frequency->QuadPart = qmhost::Host::instance().performanceFrequency();
    return 1;
}
