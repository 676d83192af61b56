// The host's main window, subclassed: its activation becomes engine events, and every message goes
// on to the procedure it had.
#include "engine/QuillmorphEngine.h"
#include "plugin/WindowHooks.h"

WNDPROC gSavedWindowProc = nullptr;

namespace {

constexpr unsigned kDeactivated = 0;
constexpr unsigned kActivated = 1;

void sendActivation(WPARAM wParam)
{
    unsigned state = lowWord(wParam);
    if (state == kActivated) gEngine->callOnHandleEvent(QuillmorphEngine::kActivatedEvent);
    if (state == kDeactivated) gEngine->callOnHandleEvent(QuillmorphEngine::kDeactivatedEvent);
}

}  // namespace

LRESULT appWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (gEngine && message == WM_ACTIVATEAPP) sendActivation(wParam);
    return CallWindowProcA(gSavedWindowProc, window, message, wParam, lParam);
}

void subclassAppWindow(HWND appWindow)
{
    gSavedWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(appWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(appWindowProc)));
}

void restoreAppWindow(HWND appWindow)
{
    // Kept when the window is not found, for whoever still calls this procedure.
    if (SetWindowLongPtrA(appWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gSavedWindowProc)))
        gSavedWindowProc = nullptr;
}
