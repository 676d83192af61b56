// The Windows calls the plug-in makes, with their Windows names and values; the host provides them.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef int16_t SHORT;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint8_t BYTE;
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef DWORD REGSAM;

typedef union _LARGE_INTEGER {
    struct {
        uint32_t LowPart;
        int32_t HighPart;
    };
    int64_t QuadPart;
} LARGE_INTEGER;

typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef struct HINSTANCE__* HMODULE;
typedef void (*FARPROC)();

#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr REGSAM KEY_READ = 0x20019;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

#define QM_WIN32_API extern "C" __attribute__((visibility("default")))

QM_WIN32_API SHORT GetAsyncKeyState(int vKey);
QM_WIN32_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
QM_WIN32_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

QM_WIN32_API LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
QM_WIN32_API LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                   LPDWORD dataSize);
QM_WIN32_API LONG RegCloseKey(HKEY key);

QM_WIN32_API HMODULE LoadLibraryA(LPCSTR fileName);
QM_WIN32_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
QM_WIN32_API DWORD GetFileAttributesA(LPCSTR fileName);
