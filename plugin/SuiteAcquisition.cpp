// Suite tables are acquired and released as a whole.
#include <cstdio>

#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

ASErr QuillmorphPlugin::acquireSuite(const SuiteEntry& entry) const
{
    if (!entry.suitePointer) return kNoErr;
    ASErr error = sSPBasic->AcquireSuite(entry.name, entry.version, entry.suitePointer);
    // The alert needs a suite itself, so a failure before sADMBasic is acquired shows only in the
    // returned error.
    if (error && sADMBasic) {
        char message[kADMMaxAlertText + 1];
        std::snprintf(message, sizeof(message), "Error: %d, suite: %s, version: %d!", error, entry.name, entry.version);
        sADMBasic->MessageAlert(message);
    }
    return error;
}

ASErr QuillmorphPlugin::acquireSuites(SuiteList& list) const
{
    if (list.acquired) return kNoErr;
    // Set first, so that a release after a partial acquisition gives back what was taken.
    list.acquired = true;
    // The table ends at the entry whose name is null.
    for (const SuiteEntry* entry = list.entries; entry->name; ++entry) {
        if (ASErr error = acquireSuite(*entry)) return error;
    }
    return kNoErr;
}

ASErr QuillmorphPlugin::releaseSuite(const SuiteEntry& entry) const
{
    // A null pointer marks a suite that is not held, so entries a partial acquisition never
    // reached are passed over. The pointer is nulled after the release because other code tests it
    // before use.
    if (!entry.suitePointer || !*entry.suitePointer) return kNoErr;
    ASErr error = sSPBasic->ReleaseSuite(entry.name, entry.version);
    *entry.suitePointer = nullptr;
    return error;
}

ASErr QuillmorphPlugin::releaseSuites(SuiteList& list) const
{
    if (!list.acquired) return kNoErr;
    // Lets the table be acquired again later and makes a second release do nothing.
    list.acquired = false;
    for (const SuiteEntry* entry = list.entries; entry->name; ++entry) {
        if (ASErr error = releaseSuite(*entry)) return error;
    }
    return kNoErr;
}
