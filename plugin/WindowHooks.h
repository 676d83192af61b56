// The keyboard and the application's activation reach Java through a message hook on the host's
// user-interface thread and a replacement procedure of the host's main window.
#pragma once

#include <cstdint>

#include "sdk/ASTypes.h"
#include "sdk/win32/Windows.h"

constexpr int kScanCodeCount = 256;

// Messages carry their small values in the low 16 bits of a parameter.
inline unsigned lowWord(WPARAM value) { return static_cast<unsigned>(value & 0xFFFF); }

extern HHOOK gKeyHook;
extern WNDPROC gSavedWindowProc;
// The character sent with the last key-down of each scan code, 0 once its key-up was sent.
extern uint32_t gKeyCharacters[kScanCodeCount];

// Turns the key-downs and key-ups the thread takes from its queue into Java key events; a key Java
// swallows becomes WM_NULL.
LRESULT keyMessageHook(int code, WPARAM wParam, LPARAM lParam);
// Turns WM_ACTIVATEAPP into the engine events Activated and Deactivated; passes every message on.
LRESULT appWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// On the calling thread.
void installKeyHook();
void removeKeyHook();
void subclassAppWindow(HWND appWindow);
// Puts the saved procedure back.
void restoreAppWindow(HWND appWindow);

// Where the hook asks for Before Clear ahead of a first Backspace: the engine's, unless a test
// watches it. Its answer is ignored.
extern ASErr (*gKeyHookBeforeClear)();
