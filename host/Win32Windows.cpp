// Windows: styles, classes, parents, positions and procedures, the main window with its document
// windows, the foreground and the focus; finding windows and mapping screen points into them.
#include <strings.h>

#include <map>
#include <mutex>
#include <string>

#include "host/HostHandles.h"
#include "host/Win32Internals.h"
#include "host/WindowModel.h"

namespace qmhost {

namespace {

struct Window {
    LONG style;
    HWND parent;
    std::string className;
    POINT position;  // of its client area, in its parent's client area (the screen's for a top-level window)
    WNDPROC procedure;
    DWORD thread;
    std::vector<ReceivedMessage> received;
};

constexpr char kMainWindowClass[] = "qmhostFrame";
constexpr POINT kMainWindowPosition = {40, 30};
// Below the main window's menus and palettes.
constexpr POINT kClientAreaPosition = {0, 64};
// Each document window opens this much further down and right than the one before.
constexpr LONG kDocumentWindowCascade = 24;

// Every window's first procedure: keeps what it receives for tests, and handles nothing.
LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WindowTable {
    // The main window and its client area come with the table, so that they exist however the host's
    // side is first reached.
    WindowTable()
        : main(add(WS_CAPTION, nullptr, kMainWindowClass, kMainWindowPosition)),
          clientArea(add(0, main, kClientAreaClass, kClientAreaPosition)),
          foreground(main),
          focus(main)
    {
    }

    // Under the table's lock, once the table exists.
    HWND add(LONG style, HWND parent, const std::string& className, POINT position)
    {
        uint32_t id = newHandleId();
        windows[id] = Window{style, parent, className, position, recordingProcedure, GetCurrentThreadId(), {}};
        return handleFromId<HWND>(id);
    }

    Window* find(HWND window)
    {
        auto found = windows.find(idFromHandle(window));
        return found == windows.end() ? nullptr : &found->second;
    }

    // Ids only grow, so the map holds windows in the order they were made: siblings come first to last.
    std::vector<HWND> children(HWND parent) const
    {
        std::vector<HWND> found;
        for (const auto& window : windows) {
            if (window.second.parent == parent) found.push_back(handleFromId<HWND>(window.first));
        }
        return found;
    }

    void remove(HWND window)
    {
        for (HWND child : children(window)) remove(child);
        windows.erase(idFromHandle(window));
        if (foreground == window) foreground = nullptr;
        if (focus == window) focus = nullptr;
    }

    // Where the window's client area begins on the screen; false for a window that does not exist.
    bool screenOrigin(HWND window, POINT* origin)
    {
        POINT sum = {0, 0};
        for (Window* found = find(window); found; found = found->parent ? find(found->parent) : nullptr) {
            sum.x += found->position.x;
            sum.y += found->position.y;
            if (!found->parent) {
                *origin = sum;
                return true;
            }
        }
        return false;
    }

    std::mutex mutex;
    std::map<uint32_t, Window> windows;
    HWND main;
    HWND clientArea;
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

HWND clientAreaWindow()
{
    Lock lock(table().mutex);
    return table().clientArea;
}

HWND createWindow(LONG style, HWND parent, const std::string& className)
{
    Lock lock(table().mutex);
    return table().add(style, parent, className, POINT{0, 0});
}

HWND createDocumentWindow()
{
    Lock lock(table().mutex);
    WindowTable& windows = table();
    if (!windows.find(windows.clientArea)) return nullptr;
    LONG cascade = 0;
    for (HWND sibling : windows.children(windows.clientArea)) {
        if (windows.find(sibling)->className == kDocumentWindowClass) cascade += kDocumentWindowCascade;
    }
    return windows.add(WS_CAPTION, windows.clientArea, kDocumentWindowClass, POINT{cascade, cascade});
}

bool destroyWindow(HWND window)
{
    Lock lock(table().mutex);
    if (!table().find(window)) return false;
    table().remove(window);
    return true;
}

std::string windowClass(HWND window)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    return found ? found->className : std::string();
}

POINT windowPosition(HWND window)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    return found ? found->position : POINT{0, 0};
}

bool setWindowPosition(HWND window, POINT position)
{
    Lock lock(table().mutex);
    Window* found = table().find(window);
    if (!found) return false;
    found->position = position;
    return true;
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

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    Lock lock(table().mutex);
    if (parent && !table().find(parent)) return nullptr;
    if (childAfter && (!table().find(childAfter) || table().find(childAfter)->parent != parent)) return nullptr;
    // The host's windows have no titles: only an empty one matches.
    if (windowName && *windowName) return nullptr;
    bool afterChild = !childAfter;
    for (HWND child : table().children(parent)) {
        if (!afterChild) {
            afterChild = child == childAfter;
            continue;
        }
        // Class names are compared as the platform compares them, ignoring case.
        if (!className || strcasecmp(className, table().find(child)->className.c_str()) == 0) return child;
    }
    return nullptr;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    Lock lock(table().mutex);
    POINT origin;
    if (!point || !table().screenOrigin(window, &origin)) return 0;
    point->x -= origin.x;
    point->y -= origin.y;
    return 1;
}
