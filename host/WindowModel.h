// The host's Windows side as tests and the runner drive it: its windows, the message queues and
// hooks of its threads, and a keyboard with a US layout. Keys and activation are queued like every
// event the host raises on its own, and reach the plug-in only when a loop pumps the queue.
#pragma once

#include <string>
#include <vector>

#include "sdk/win32/Windows.h"

namespace qmhost {

// What a window's recording procedure received.
struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct InstalledHook {
    HHOOK hook;
    int type;
    HMODULE module;
    DWORD thread;
};

struct PumpResult {
    int dispatched = 0;  // messages taken and dispatched
    bool quit = false;   // the loop ended on WM_QUIT
    int exitCode = 0;    // WM_QUIT's
};

// Windows. The host makes its main window (with a caption) as it starts, and in it the client area
// that holds the document windows; every window begins with a recording procedure, owned by the
// thread that made it. A window's position is that of its client area in its parent's (for a
// top-level window, on the screen); a window made here starts at its parent's origin.
constexpr char kClientAreaClass[] = "MDIClient";
constexpr char kDocumentWindowClass[] = "MDIClass";
HWND mainWindow();
HWND clientAreaWindow();
HWND createWindow(LONG style, HWND parent = nullptr, const std::string& className = std::string());
// A document window in the client area, each one cascaded from the one made before; null once the
// client area is gone.
HWND createDocumentWindow();
// With the windows inside it; false for a window that does not exist.
bool destroyWindow(HWND window);
std::string windowClass(HWND window);  // empty for an unknown window
POINT windowPosition(HWND window);
bool setWindowPosition(HWND window, POINT position);
std::vector<ReceivedMessage> receivedMessages(HWND window);
void setForegroundWindow(HWND window);
// Keys go to the focus window, the main window until a test moves it.
void setFocusWindow(HWND window);
// Queues WM_ACTIVATEAPP for the main window, as when the application gains or loses the foreground.
void postActivation(bool active);

// Message loop of the calling thread: GetMessage, TranslateMessage and DispatchMessage until its
// queue is empty or WM_QUIT arrives.
PumpResult pumpMessages();
bool hasQueuedMessages();
// Makes the calling thread's next GetMessage fail (-1) without taking a message.
void failNextMessageWait();
// The message hooks in the order they were installed.
std::vector<InstalledHook> installedHooks();

// Keyboard. Keys are named by virtual key; the generic Shift, Control and Alt name the left ones.
// Pressing posts WM_KEYDOWN (WM_SYSKEYDOWN while Alt is down without Control), an auto-repeat when
// the key is already down; releasing posts WM_KEYUP (WM_SYSKEYUP likewise). False for a key the
// layout lacks, a release of a key that is up, a repeat of one that is not held, or no focus window.
bool pressKey(int virtualKey);
bool releaseKey(int virtualKey);
bool repeatKey(int virtualKey);
// Sets a lock key's toggle as if it had been pressed before the test, without posting anything.
void setKeyToggled(int virtualKey, bool on);

}  // namespace qmhost
