// The key hook: a WH_GETMESSAGE hook on the host's user-interface thread that hands the key-downs and
// key-ups the thread removes from its queue to Java, which may swallow them.
#include "engine/QuillmorphEngine.h"
#include "plugin/WindowHooks.h"

#include "com_quillmorph_QuillmorphEngine.h"

HHOOK gKeyHook = nullptr;
uint32_t gKeyCharacters[kScanCodeCount] = {};

ASErr (*gKeyHookBeforeClear)() = [] { return gEngine->beforeClear(); };

namespace {

// Key event types and modifier bits as the Java side knows them.
constexpr int kKeyDownEvent = 7;
constexpr int kKeyUpEvent = 8;
constexpr int kShiftModifier = 0x200;
constexpr int kControlModifier = 0x1000;
constexpr int kAltModifier = 0x800;
constexpr int kMenuKeyModifier = 0x100;
constexpr int kCapsLockModifier = 0x408;
static_assert(kKeyDownEvent == com_quillmorph_QuillmorphEngine_KEY_DOWN);
static_assert(kKeyUpEvent == com_quillmorph_QuillmorphEngine_KEY_UP);
static_assert(kShiftModifier == com_quillmorph_QuillmorphEngine_MODIFIER_SHIFT);
static_assert(kControlModifier == com_quillmorph_QuillmorphEngine_MODIFIER_CONTROL);
static_assert(kAltModifier == com_quillmorph_QuillmorphEngine_MODIFIER_ALT);
static_assert(kMenuKeyModifier == com_quillmorph_QuillmorphEngine_MODIFIER_MENU_KEY);
static_assert(kCapsLockModifier == com_quillmorph_QuillmorphEngine_MODIFIER_CAPS_LOCK);

constexpr BYTE kKeyDownBit = 0x80;
constexpr BYTE kKeyToggledBit = 0x01;

struct ModifierKey {
    int virtualKey;
    BYTE stateBit;
    int modifier;
};

constexpr ModifierKey kModifierKeys[] = {
    {VK_SHIFT, kKeyDownBit, kShiftModifier},     {VK_CONTROL, kKeyDownBit, kControlModifier},
    {VK_MENU, kKeyDownBit, kAltModifier},        {VK_APPS, kKeyDownBit, kMenuKeyModifier},
    {VK_CAPITAL, kKeyToggledBit, kCapsLockModifier},
};

constexpr int kScanCodeShift = 16;
constexpr LPARAM kScanCodeMask = 0xFF;
constexpr LPARAM kWasDownBit = LPARAM{1} << 30;  // an auto-repeat
constexpr jchar kBackspace = 8;
constexpr int kCharacterRoom = 10;
constexpr int kKeyboardStateSize = 256;

// A control that Tab reaches and that has no caption (a text field, not a dialog) handles its own keys.
bool isLeftToControl(HWND window)
{
    LONG style = GetWindowLongA(window, GWL_STYLE);
    return (style & WS_TABSTOP) && !(style & WS_CAPTION);
}

struct KeyStroke {
    int type;
    UINT scanCode;
    int virtualKey;
    jchar character;
    BYTE keyboard[kKeyboardStateSize];
};

KeyStroke readStroke(int type, const MSG& message)
{
    KeyStroke stroke;
    stroke.type = type;
    stroke.character = static_cast<jchar>(lowWord(message.wParam));
    stroke.scanCode = static_cast<UINT>((message.lParam >> kScanCodeShift) & kScanCodeMask);
    stroke.virtualKey = static_cast<int>(MapVirtualKeyA(stroke.scanCode, MAPVK_VSC_TO_VK_EX));
    GetKeyboardState(stroke.keyboard);
    return stroke;
}

int modifiersOf(const BYTE* keyboard)
{
    int modifiers = 0;
    for (const ModifierKey& key : kModifierKeys)
        if (keyboard[key.virtualKey] & key.stateBit) modifiers |= key.modifier;
    return modifiers;
}

// True when Java swallowed the key.
bool sendStroke(const KeyStroke& stroke)
{
    return gEngine->callOnHandleKeyEvent(stroke.type, stroke.virtualKey, stroke.character, modifiersOf(stroke.keyboard));
}

bool handleKeyDown(const MSG& message)
{
    if (isLeftToControl(message.hwnd)) return false;
    KeyStroke stroke = readStroke(kKeyDownEvent, message);
    WCHAR units[kCharacterRoom];
    if (ToUnicode(static_cast<UINT>(stroke.virtualKey), stroke.scanCode, stroke.keyboard, units, kCharacterRoom, 0) >= 1)
        stroke.character = units[0];
    // Backspace clears the selection; Java hears of it first, once per press, not on auto-repeat.
    if (stroke.character == kBackspace && !(message.lParam & kWasDownBit)) gKeyHookBeforeClear();
    gKeyCharacters[stroke.scanCode] = stroke.character;
    return sendStroke(stroke);
}

// A key-up goes to Java only with the character its key-down sent.
bool handleKeyUp(const MSG& message)
{
    KeyStroke stroke = readStroke(kKeyUpEvent, message);
    uint32_t& remembered = gKeyCharacters[stroke.scanCode];
    if (!remembered) return false;
    stroke.character = static_cast<jchar>(remembered);
    remembered = 0;
    return sendStroke(stroke);
}

void handleKeyMessage(MSG* message)
{
    bool swallowed = false;
    if (message->message == WM_KEYDOWN) swallowed = handleKeyDown(*message);
    if (message->message == WM_KEYUP) swallowed = handleKeyUp(*message);
    if (swallowed) message->message = WM_NULL;
}

}  // namespace

LRESULT keyMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A message merely looked at is not the key's arrival; it comes again when it is removed.
    if (gEngine && wParam == PM_REMOVE) handleKeyMessage(reinterpret_cast<MSG*>(lParam));
    return CallNextHookEx(gKeyHook, code, wParam, lParam);
}

void installKeyHook()
{
    gKeyHook = SetWindowsHookExA(WH_GETMESSAGE, keyMessageHook, GetModuleHandleA(nullptr), GetCurrentThreadId());
}

void removeKeyHook()
{
    if (gKeyHook) UnhookWindowsHookEx(gKeyHook);
    gKeyHook = nullptr;
}
