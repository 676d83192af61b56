// The Windows calls the plug-in makes, with their Windows names and values; the host provides them.
#pragma once

#include <cstdint>

// Declares the part of the Win32 interface used here: integer types, opaque handles, constants,
// and functions for the keyboard, timing, registry, libraries, hooks, messages and windows.
// Messages travel in MSG records from GetMessageA or PeekMessageA through TranslateMessage and
// DispatchMessageA to a window's WNDPROC, and a HOOKPROC installed with SetWindowsHookExA can see
// them on the way. The integer types have fixed widths, so records and registry values keep their
// Windows sizes whatever width the compiler gives long.
typedef int BOOL;
typedef int16_t SHORT;
// Stays at 32 bits even where the compiler's own long has 64; POINT's layout and the registry
// functions' results depend on it.
typedef int32_t LONG;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef uint8_t BYTE;
// This is not wchar_t, so an L"..." literal does not convert to it.
typedef uint16_t WCHAR;  // UTF-16 code unit
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef WCHAR* LPWSTR;
typedef DWORD REGSAM;

// Pointer-sized message parameters and results.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
// Wide enough for a pointer, which a window procedure passed through SetWindowLongPtrA needs; LONG
// would cut off its upper half on a 64-bit platform.
typedef intptr_t LONG_PTR;

// Two views of the same eight bytes. With the low half first, as a little-endian machine stores
// it, a QuadPart of 0x0000000100000002 reads as LowPart 2 and HighPart 1.
typedef union _LARGE_INTEGER {
    struct {
        uint32_t LowPart;
        int32_t HighPart;
    };
    int64_t QuadPart;
} LARGE_INTEGER;

// Handles are opaque: the host puts a 32-bit id of its own in their bits, never an address.
typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef struct HINSTANCE__* HMODULE;
typedef HMODULE HINSTANCE;
typedef struct HWND__* HWND;
typedef struct HHOOK__* HHOOK;
// A placeholder signature: cast the pointer to the function's real type before calling it.
typedef void (*FARPROC)();

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG;

// Going through uintptr_t zero-extends the value, so a 64-bit handle holds 0x0000000080000002 and
// the upper half stays clear, in keeping with handles that carry 32-bit ids. It is a macro because
// a reinterpret_cast cannot initialise a constexpr constant.
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002)))

// The registry functions return these codes directly, so 0 means success there, while 0 from a
// function returning BOOL means failure or no.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
// The caller's buffer was too small; RegQueryValueExA then reports the size needed through
// dataSize.
constexpr LONG ERROR_MORE_DATA = 234;
constexpr REGSAM KEY_READ = 0x20019;
// Registry sizes count bytes, and a string stored without its terminator comes back without one,
// so the reader must end the text itself.
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
// Has every bit set, so compare against it before testing a single attribute bit; otherwise a
// missing file seems to have that attribute.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr UINT WM_NULL = 0x0000;
// Ends a message loop: GetMessageA returns 0 when it takes this message from the queue.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// The system variants, sent for keys pressed with Alt, lie 4 above the plain messages: 0x0100 + 4
// = 0x0104 for key down and 0x0102 + 4 = 0x0106 for characters.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int WH_GETMESSAGE = 3;
// A hook procedure acts on a message only for this code; a negative code must go straight on to
// CallNextHookEx.
constexpr int HC_ACTION = 0;

// Negative indexes select the window's built-in values; indexes from 0 up address extra bytes
// reserved by its class.
constexpr int GWL_STYLE = -16;
constexpr int GWLP_WNDPROC = -4;
constexpr LONG WS_TABSTOP = 0x00010000;
// Covers two bits, 0x00800000 and 0x00400000, so a window has a caption only when (style &
// WS_CAPTION) == WS_CAPTION; a nonzero result alone can mean just a border.
constexpr LONG WS_CAPTION = 0x00C00000;

constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
// Unlike MAPVK_VSC_TO_VK, tells left from right, giving VK_LSHIFT or VK_RSHIFT where the other
// gives VK_SHIFT.
constexpr UINT MAPVK_VSC_TO_VK_EX = 3;

// Virtual keys without a character of their own name; letters and digits are their upper-case
// ASCII codes.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_APPS = 0x5D;  // the application menu key
// The sided codes serve key state queries and mappings; key messages carry the unsided VK_SHIFT,
// VK_CONTROL and VK_MENU in wParam.
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_OEM_1 = 0xBA;       // ; :
constexpr int VK_OEM_PLUS = 0xBB;    // = +
constexpr int VK_OEM_COMMA = 0xBC;   // , <
constexpr int VK_OEM_MINUS = 0xBD;   // - _
constexpr int VK_OEM_PERIOD = 0xBE;  // . >
constexpr int VK_OEM_2 = 0xBF;       // / ?
constexpr int VK_OEM_3 = 0xC0;       // ` ~
constexpr int VK_OEM_4 = 0xDB;       // [ {
constexpr int VK_OEM_5 = 0xDC;       // \ |
constexpr int VK_OEM_6 = 0xDD;       // ] }
constexpr int VK_OEM_7 = 0xDE;       // ' "

// C linkage keeps the symbol names unmangled and default visibility keeps them open to dynamic
// linking, so the host's definitions can satisfy these declarations.
#define QM_WIN32_API extern "C" __attribute__((visibility("default")))

// The top bit tells that the key is down now. As SHORT is signed, 0x8000 reads as -32768, and a
// test for a negative result is enough.
QM_WIN32_API SHORT GetAsyncKeyState(int vKey);
// The buffer must have room for 256 bytes, one per virtual key: bit 0x80 means down and bit 0x01
// means toggled, as for Caps Lock.
QM_WIN32_API BOOL GetKeyboardState(PBYTE keyState);
QM_WIN32_API UINT MapVirtualKeyA(UINT code, UINT mapType);
// The result counts the units written; 0 means no character and a negative value means a dead key.
// bufferSize is in UTF-16 units, not bytes.
QM_WIN32_API int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize,
                           UINT flags);
QM_WIN32_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Gives counts per second, the divisor for a difference of two counters: 500 counts at a frequency
// of 1000 are half a second.
QM_WIN32_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// A key opened here belongs to the caller until it is passed to RegCloseKey.
QM_WIN32_API LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
QM_WIN32_API LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                   LPDWORD dataSize);
QM_WIN32_API LONG RegCloseKey(HKEY key);

QM_WIN32_API HMODULE LoadLibraryA(LPCSTR fileName);
QM_WIN32_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
QM_WIN32_API DWORD GetFileAttributesA(LPCSTR fileName);

QM_WIN32_API HMODULE GetModuleHandleA(LPCSTR moduleName);
QM_WIN32_API DWORD GetCurrentThreadId();

QM_WIN32_API HHOOK SetWindowsHookExA(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
QM_WIN32_API BOOL UnhookWindowsHookEx(HHOOK hook);
QM_WIN32_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Despite the BOOL type there are three answers: positive for a message, 0 for WM_QUIT and -1 for
// an error, so a loop that tests only for nonzero keeps running on errors.
QM_WIN32_API BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax);
QM_WIN32_API BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
QM_WIN32_API BOOL TranslateMessage(const MSG* message);
QM_WIN32_API LRESULT DispatchMessageA(const MSG* message);
QM_WIN32_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QM_WIN32_API BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
QM_WIN32_API void PostQuitMessage(int exitCode);

// Returns 32 bits, enough for GWL_STYLE but not for the pointer at GWLP_WNDPROC, which needs
// GetWindowLongPtrA.
QM_WIN32_API LONG GetWindowLongA(HWND window, int index);
QM_WIN32_API LONG_PTR GetWindowLongPtrA(HWND window, int index);
// Returns the previous value. When a window procedure is replaced, keep that value: the new
// procedure hands messages on to it through CallWindowProcA.
QM_WIN32_API LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
QM_WIN32_API LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QM_WIN32_API HWND GetForegroundWindow();
QM_WIN32_API HWND GetParent(HWND window);
// The next child of the parent after childAfter (from the first when null) whose class and title
// match; a null parent searches the top-level windows, a null class or title matches any.
QM_WIN32_API HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
// Converts in place, so the screen position in point is overwritten.
QM_WIN32_API BOOL ScreenToClient(HWND window, POINT* point);
