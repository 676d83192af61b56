// What the host's Windows units ask of each other. Each unit guards its own state with a mutex of
// its own and never holds it while it calls another unit, a window procedure or a hook.
#pragma once

#include <cstdint>

#include "sdk/win32/Windows.h"

namespace qmhost {

// Windows. The host makes its main window as it starts.
void createMainWindow();
bool windowExists(HWND window);
// True once after failNextMessageWait: the wait then fails.
bool takeMessageWaitFailure();
DWORD windowThread(HWND window);  // 0 for an unknown window
WNDPROC windowProcedure(HWND window);
HWND focusWindow();

// Message queues: keyboard input waits behind posted messages, as on the platform.
bool postInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard: the thread's key state follows the key messages it takes from its queue.
void noteKeyMessageTaken(const MSG& message);

inline bool isKeyDownMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
inline bool isKeyMessage(UINT message)
{
    return isKeyDownMessage(message) || message == WM_KEYUP || message == WM_SYSKEYUP;
}

// The fields of a key message's lParam.
constexpr int kKeyScanCodeShift = 16;
constexpr uint32_t kKeyScanCodeMask = 0xFF;
constexpr uint32_t kKeyRepeatCount = 1;
constexpr uint32_t kKeyExtendedBit = 1u << 24;
constexpr uint32_t kKeyContextBit = 1u << 29;      // Alt down, in system key messages
constexpr uint32_t kKeyWasDownBit = 1u << 30;      // an auto-repeat, or any key-up
constexpr uint32_t kKeyTransitionBit = 1u << 31;   // the key goes up

inline UINT keyScanCode(LPARAM lParam)
{
    return static_cast<UINT>((static_cast<uint32_t>(lParam) >> kKeyScanCodeShift) & kKeyScanCodeMask);
}
inline bool hasKeyBit(LPARAM lParam, uint32_t bit) { return (static_cast<uint32_t>(lParam) & bit) != 0; }

}  // namespace qmhost
