// Windows: styles, parents and procedures, the main window, the foreground and the focus.
#include <map>
#include <mutex>

#include "host/HostHandles.h"
#include "host/Win32Internals.h"
#include "host/WindowModel.h"

namespace qmhost {

namespace {

struct Window {
    LONG style;
    HWND parent;
    WNDPROC procedure;
    DWORD thread;
    std::vector<ReceivedMessage> received;
};

// Every window's first procedure: keeps what it receives for tests, and handles nothing.
LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WindowTable {
    // The main window comes with the table, so that it exists however the host's side is first reached.
    WindowTable() : main(add(WS_CAPTION, nullptr)), foreground(main), focus(main) {}

    // Under the table's lock, once the table exists.
    HWND add(LONG style, HWND parent)
    {
        uint32_t id = newHandleId();
        windows[id] = Window{style, parent, recordingProcedure, GetCurrentThreadId(), {}};
        return handleFromId<HWND>(id);
    }

    Window* find(HWND window)
    {
        auto found = windows.find(idFromHandle(window));
        return found == windows.end() ? nullptr : &found->second;
    }

    std::mutex mutex;
    std::map<uint32_t, Window> windows;
    HWND main;
    HWND foreground;
    HWND focus;
};

using Lock = std::lock_guard<std::mutex>;

WindowTable& table()
{
    static WindowTable windows;
    return windows;
}

LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Lock lock(table().mutex);
    if (Window* found = table().find(window)) found->received.push_back({message, wParam, lParam});
    return 0;
}

}  // namespace

void createMainWindow() { table(); }

HWND mainWindow()
{
    Lock lock(table().mutex);
    return table().main;
}

HWND createWindow(LONG style, HWND parent)
{
    Lock lock(table().mutex);
    return table().add(style, parent);
}

std::vector<ReceivedMessage> receivedMessages(HWND window)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    return found ? found->received : std::vector<ReceivedMessage>();
}

void setForegroundWindow(HWND window)
{
    Lock lock(table().mutex);
    table().foreground = window;
}

void setFocusWindow(HWND window)
{
    Lock lock(table().mutex);
    table().focus = window;
}

HWND focusWindow()
{
    Lock lock(table().mutex);
    return table().focus;
}

void postActivation(bool active) { PostMessageA(mainWindow(), WM_ACTIVATEAPP, active ? 1 : 0, 0); }

bool windowExists(HWND window)
{
    Lock lock(table().mutex);
    return table().find(window) != nullptr;
}

DWORD windowThread(HWND window)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    return found ? found->thread : 0;
}

WNDPROC windowProcedure(HWND window)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    return found ? found->procedure : nullptr;
}

}  // namespace qmhost

using qmhost::Lock;
using qmhost::table;

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    Lock lock(table().mutex);
    qmhost::Window* found = table().find(window);
    if (!found) return 0;
    if (index == GWL_STYLE) return found->style;
    if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(found->procedure);
    return 0;
}

LONG GetWindowLongA(HWND window, int index)
{
    // A procedure's address does not fit the narrow form on this platform.
    return index == GWL_STYLE ? static_cast<LONG>(GetWindowLongPtrA(window, index)) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    Lock lock(table().mutex);
    qmhost::Window* found = table().find(window);
    if (!found) return 0;
    LONG_PTR previous = 0;
    if (index == GWL_STYLE) {
        previous = found->style;
        found->style = static_cast<LONG>(value);
    } else if (index == GWLP_WNDPROC && value) {
        previous = reinterpret_cast<LONG_PTR>(found->procedure);
        found->procedure = reinterpret_cast<WNDPROC>(value);
    }
    return previous;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

HWND GetForegroundWindow()
{
    Lock lock(table().mutex);
    return table().foreground;
}

HWND GetParent(HWND window)
{
    Lock lock(table().mutex);
    qmhost::Window* found = table().find(window);
    return found ? found->parent : nullptr;
}
