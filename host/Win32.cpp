// The Windows calls the plug-in makes, answered from the host's model: the registry, libraries, files
// and the clock here; windows, messages and the keyboard in the Win32 units of their own.
#include "sdk/win32/Windows.h"

#include <sys/stat.h>

#include "host/Host.h"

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

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return qmhost::Host::instance().openRegistryKey(key, subKey, result);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    return qmhost::Host::instance().queryRegistryValue(key, valueName, type, data, dataSize);
}

LONG RegCloseKey(HKEY key) { return qmhost::Host::instance().closeRegistryKey(key); }

HMODULE LoadLibraryA(LPCSTR fileName) { return qmhost::Host::instance().loadLibrary(fileName); }

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) { return qmhost::Host::instance().procAddress(module, procName); }

DWORD GetFileAttributesA(LPCSTR fileName)
{
    struct stat status;
    if (stat(fileName, &status) != 0) return INVALID_FILE_ATTRIBUTES;
    constexpr DWORD kDirectory = 0x10;
    constexpr DWORD kNormal = 0x80;
    return S_ISDIR(status.st_mode) ? kDirectory : kNormal;
}
