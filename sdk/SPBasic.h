// The basic suite: arrives in every message; through it every other suite is acquired and released.
#pragma once

#include "sdk/ASTypes.h"

struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, int32_t version);
    ASBoolean (*IsEqual)(const char* a, const char* b);
};
