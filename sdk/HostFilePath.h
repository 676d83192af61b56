// The host SDK's file path: a location the host holds, made from a platform file specification and
// reached through the "AI File Path Suite".
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/PlatformFileSpec.h"
#include "sdk/SuiteNames.h"

typedef struct _AIFilePath* AIFilePathRef;

struct AIFilePathSuite {
    ASErr (*NewFromPlatformSpec)(const PlatformFileSpec* file, AIFilePathRef* path);
    ASErr (*Dispose)(AIFilePathRef path);
};

extern const AIFilePathSuite* sAIFilePath;

// Owns its host path; an empty one (the host could not make it) keeps the host's error.
class HostFilePath {
public:
    explicit HostFilePath(const PlatformFileSpec& file)
    {
        error_ = sAIFilePath ? sAIFilePath->NewFromPlatformSpec(&file, &path_) : kCantHappenErr;
        if (error_) path_ = nullptr;
    }
    ~HostFilePath()
    {
        if (path_ && sAIFilePath) sAIFilePath->Dispose(path_);
    }
    HostFilePath(const HostFilePath&) = delete;
    HostFilePath& operator=(const HostFilePath&) = delete;

    AIFilePathRef hostPath() const { return path_; }
    ASErr error() const { return error_; }

private:
    AIFilePathRef path_ = nullptr;
    ASErr error_ = kNoErr;
};
