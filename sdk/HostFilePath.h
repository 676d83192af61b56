// The host SDK's file path: a location the host holds, made from a platform file specification or a
// text and reached through the "AI File Path Suite".
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/PlatformFileSpec.h"
#include "sdk/SuiteNames.h"

typedef struct _AIFilePath* AIFilePathRef;

struct AIFilePathSuite {
    ASErr (*NewFromPlatformSpec)(const PlatformFileSpec* file, AIFilePathRef* path);
    ASErr (*Dispose)(AIFilePathRef path);
    // The platform record of the location; a location that does not fit fails.
    ASErr (*GetPlatformSpec)(AIFilePathRef path, PlatformFileSpec* file);
    // From a text that is a path of this platform, or else a "file:" URL.
    ASErr (*NewFromUnicodeString)(AIUnicodeStringRef text, ASBoolean platformPath, AIFilePathRef* path);
};

extern const AIFilePathSuite* sAIFilePath;

// Owns its host path; an empty one (the host could not make it) keeps the host's error.
class HostFilePath {
public:
    // An empty path, for a host query to fill.
    HostFilePath() : HostFilePath(PlatformFileSpec{}) {}
    explicit HostFilePath(const PlatformFileSpec& file)
    {
        error_ = sAIFilePath ? sAIFilePath->NewFromPlatformSpec(&file, &path_) : kCantHappenErr;
        if (error_) path_ = nullptr;
    }
    // From a text: a path of this platform when `platformPath` is true, else a "file:" URL.
    HostFilePath(const HostUnicodeString& text, bool platformPath)
    {
        error_ = sAIFilePath ? sAIFilePath->NewFromUnicodeString(text.hostString(), platformPath, &path_)
                             : kCantHappenErr;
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
    // The location as a platform specification; fails for an empty object or a location that does not fit.
    ASErr toPlatformSpec(PlatformFileSpec* file) const
    {
        if (!path_) return error_ ? error_ : kCantHappenErr;
        return sAIFilePath ? sAIFilePath->GetPlatformSpec(path_, file) : kCantHappenErr;
    }

private:
    AIFilePathRef path_ = nullptr;
    ASErr error_ = kNoErr;
};
