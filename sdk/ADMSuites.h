// Dialog manager suites.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// The version-2 layout used by the one-call alert holds the alert functions at the same places.
struct ADMBasicSuite {
    void (*ErrorAlert)(const char* text);
    void (*MessageAlert)(const char* text);
    void (*SetPlatformCursor)(SPPluginRef plugin, int32_t cursorId);
};

// The alerts show texts of at most this many characters.
constexpr size_t kADMMaxAlertText = 1023;

// Each kind of dialog-manager object carries one user-data word.
struct ADMDialogSuite {
    ADMUserData (*GetUserData)(ADMDialogRef dialog);
    void (*SetUserData)(ADMDialogRef dialog, ADMUserData data);
};

struct ADMItemSuite {
    ADMUserData (*GetUserData)(ADMItemRef item);
    void (*SetUserData)(ADMItemRef item, ADMUserData data);
};

struct ADMListSuite {
    ADMUserData (*GetUserData)(ADMListRef list);
    void (*SetUserData)(ADMListRef list, ADMUserData data);
};

struct ADMHierarchyListSuite {
    ADMUserData (*GetUserData)(ADMHierarchyListRef list);
    void (*SetUserData)(ADMHierarchyListRef list, ADMUserData data);
};

struct ADMEntrySuite {
    ADMUserData (*GetUserData)(ADMEntryRef entry);
    void (*SetUserData)(ADMEntryRef entry, ADMUserData data);
};

struct ADMListEntrySuite {
    ADMUserData (*GetUserData)(ADMListEntryRef entry);
    void (*SetUserData)(ADMListEntryRef entry, ADMUserData data);
};

// Notifiers the dialog manager hands to callbacks: their type is a text.
struct ADMNotifierSuite {
    void (*GetNotifierType)(ADMNotifierRef notifier, char* type, uint32_t size);
};

// What a tracker saw of the mouse and the keyboard.
struct ADMTrackerSuite {
    void (*GetPoint)(ADMTrackerRef tracker, DialogPoint* point);
    int32_t (*GetAction)(ADMTrackerRef tracker);
    int32_t (*GetModifiers)(ADMTrackerRef tracker);
    int32_t (*GetMouseState)(ADMTrackerRef tracker);
    uint16_t (*GetVirtualKey)(ADMTrackerRef tracker);
    uint16_t (*GetCharacter)(ADMTrackerRef tracker);
    uint32_t (*GetTime)(ADMTrackerRef tracker);
};

constexpr char kADMDestroyNotifier[] = "ADM Destroy Notifier";
