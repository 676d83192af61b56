// The Windows calls the plug-in makes, with their Windows names; the host provides them.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef int16_t SHORT;

typedef union _LARGE_INTEGER {
    struct {
        uint32_t LowPart;
        int32_t HighPart;
    };
    int64_t QuadPart;
} LARGE_INTEGER;

#define QM_WIN32_API extern "C" __attribute__((visibility("default")))

QM_WIN32_API SHORT GetAsyncKeyState(int vKey);
QM_WIN32_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
QM_WIN32_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
