// Process-wide pointers to the host suites, one per suite of the two suite tables; null while not held.
#pragma once

#include "sdk/ADMDrawer.h"
#include "sdk/ADMIcon.h"
#include "sdk/ADMImage.h"
#include "sdk/ADMSuites.h"
#include "sdk/ADMWinHost.h"
#include "sdk/AIColor.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"
#include "sdk/HostFilePath.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/SPBasic.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"

#define QM_DECLARE_SUITE_POINTER(id, name, version) extern const id##Suite* s##id;
QM_STARTUP_SUITES(QM_DECLARE_SUITE_POINTER)
QM_POSTSTARTUP_SUITES(QM_DECLARE_SUITE_POINTER)
#undef QM_DECLARE_SUITE_POINTER

// The host's basic suite, taken from the first message.
extern SPBasicSuite* sSPBasic;

struct SuiteEntry {
    const char* name;  // null ends a table
    int32_t version;
    const void** suitePointer;  // null: the entry is skipped
};

struct SuiteList {
    const SuiteEntry* entries;
    bool acquired;
};

extern SuiteList startupSuites;
extern SuiteList postStartupSuites;
