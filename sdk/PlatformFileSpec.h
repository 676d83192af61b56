// The host's platform file specification: a fixed record that begins with a NUL-terminated path.
#pragma once

#include <cstddef>

constexpr size_t kPlatformFileSpecSize = 300;

struct PlatformFileSpec {
    char path[kPlatformFileSpecSize];
};
static_assert(sizeof(PlatformFileSpec) == kPlatformFileSpecSize, "the host's record is 300 bytes");

// Paths on this platform.
constexpr char kPathSeparator = '/';
