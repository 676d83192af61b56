// The keyboard: a US layout, the key state of the host's thread, and the keys tests press.
//
// Two states, as on the platform: the asynchronous one moves the moment a key is pressed and is the
// host's own (Host::setAsyncKeyState writes it too, so both ways stay one state); the thread's
// state, which GetKeyboardState reads, moves only as the thread takes the key messages from its
// queue, so that a hook sees the keyboard as it was when the key it handles was struck.
#include <cstring>
#include <mutex>
#include <vector>

#include "host/Host.h"
#include "host/Win32Internals.h"
#include "host/WindowModel.h"

namespace qmhost {

namespace {

struct PhysicalKey {
    int virtualKey;  // left and right told apart
    int genericKey;  // what key messages carry: VK_SHIFT for either Shift; else the same
    UINT scanCode;
    bool extended;
    WCHAR normal;   // the character without modifiers, 0 for none
    WCHAR shifted;  // with Shift (or Caps Lock, for letters)
    WCHAR control;  // with Control
};

constexpr WCHAR kNone = 0;

std::vector<PhysicalKey> usLayout()
{
    std::vector<PhysicalKey> keys;
    auto add = [&keys](int virtualKey, UINT scanCode, WCHAR normal, WCHAR shifted, WCHAR control) {
        keys.push_back({virtualKey, virtualKey, scanCode, false, normal, shifted, control});
    };
    auto addNamed = [&keys](int virtualKey, int genericKey, UINT scanCode, bool extended) {
        keys.push_back({virtualKey, genericKey, scanCode, extended, kNone, kNone, kNone});
    };

    struct LetterRow {
        const char* letters;
        UINT firstScanCode;
    };
    for (LetterRow row : {LetterRow{"QWERTYUIOP", 0x10}, LetterRow{"ASDFGHJKL", 0x1E}, LetterRow{"ZXCVBNM", 0x2C}}) {
        for (UINT i = 0; row.letters[i]; ++i) {
            WCHAR upper = static_cast<WCHAR>(row.letters[i]);
            add(upper, row.firstScanCode + i, static_cast<WCHAR>(upper - 'A' + 'a'), upper, static_cast<WCHAR>(upper - 'A' + 1));
        }
    }
    const char kShiftedDigits[] = ")!@#$%^&*(";
    for (int digit = 0; digit <= 9; ++digit) {
        UINT scanCode = digit == 0 ? 0x0B : 0x01 + digit;
        add('0' + digit, scanCode, static_cast<WCHAR>('0' + digit), static_cast<WCHAR>(kShiftedDigits[digit]), kNone);
    }
    const PhysicalKey kOthers[] = {
        {VK_OEM_MINUS, VK_OEM_MINUS, 0x0C, false, '-', '_', kNone},
        {VK_OEM_PLUS, VK_OEM_PLUS, 0x0D, false, '=', '+', kNone},
        {VK_OEM_4, VK_OEM_4, 0x1A, false, '[', '{', 0x1B},
        {VK_OEM_6, VK_OEM_6, 0x1B, false, ']', '}', 0x1D},
        {VK_OEM_1, VK_OEM_1, 0x27, false, ';', ':', kNone},
        {VK_OEM_7, VK_OEM_7, 0x28, false, '\'', '"', kNone},
        {VK_OEM_3, VK_OEM_3, 0x29, false, '`', '~', kNone},
        {VK_OEM_5, VK_OEM_5, 0x2B, false, '\\', '|', 0x1C},
        {VK_OEM_COMMA, VK_OEM_COMMA, 0x33, false, ',', '<', kNone},
        {VK_OEM_PERIOD, VK_OEM_PERIOD, 0x34, false, '.', '>', kNone},
        {VK_OEM_2, VK_OEM_2, 0x35, false, '/', '?', kNone},
        {VK_ESCAPE, VK_ESCAPE, 0x01, false, 0x1B, 0x1B, 0x1B},
        {VK_BACK, VK_BACK, 0x0E, false, 0x08, 0x08, 0x7F},
        {VK_TAB, VK_TAB, 0x0F, false, 0x09, 0x09, kNone},
        {VK_RETURN, VK_RETURN, 0x1C, false, 0x0D, 0x0D, 0x0A},
        {VK_SPACE, VK_SPACE, 0x39, false, ' ', ' ', ' '},
    };
    keys.insert(keys.end(), std::begin(kOthers), std::end(kOthers));

    // The left one of each pair first: the generic key names it.
    addNamed(VK_LSHIFT, VK_SHIFT, 0x2A, false);
    addNamed(VK_RSHIFT, VK_SHIFT, 0x36, false);
    addNamed(VK_LCONTROL, VK_CONTROL, 0x1D, false);
    addNamed(VK_RCONTROL, VK_CONTROL, 0x1D, true);
    addNamed(VK_LMENU, VK_MENU, 0x38, false);
    addNamed(VK_RMENU, VK_MENU, 0x38, true);
    addNamed(VK_CAPITAL, VK_CAPITAL, 0x3A, false);
    const std::pair<int, UINT> kExtendedKeys[] = {
        {VK_HOME, 0x47}, {VK_UP, 0x48},     {VK_PRIOR, 0x49},  {VK_LEFT, 0x4B},   {VK_RIGHT, 0x4D},
        {VK_END, 0x4F},  {VK_DOWN, 0x50},   {VK_NEXT, 0x51},   {VK_INSERT, 0x52}, {VK_DELETE, 0x53},
        {VK_APPS, 0x5D},
    };
    for (const auto& key : kExtendedKeys) addNamed(key.first, key.first, key.second, true);
    return keys;
}

const std::vector<PhysicalKey>& layout()
{
    static const std::vector<PhysicalKey> keys = usLayout();
    return keys;
}

// A key by the name a test or MapVirtualKey uses: its own, or the generic one of its pair.
const PhysicalKey* findKey(int virtualKey)
{
    for (const PhysicalKey& key : layout())
        if (key.virtualKey == virtualKey) return &key;
    for (const PhysicalKey& key : layout())
        if (key.genericKey == virtualKey) return &key;
    return nullptr;
}

// A key by scan code; without a key of that extension, the other one (the numeric keypad's keys
// share the navigation keys' codes).
const PhysicalKey* findKeyByScanCode(UINT scanCode, bool extended)
{
    const PhysicalKey* sameCode = nullptr;
    for (const PhysicalKey& key : layout()) {
        if (key.scanCode != scanCode) continue;
        if (key.extended == extended) return &key;
        if (!sameCode) sameCode = &key;
    }
    return sameCode;
}

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;
constexpr int16_t kAsyncDown = static_cast<int16_t>(0x8000);
constexpr int kKeyCount = 256;

bool isLockKey(int virtualKey) { return virtualKey == VK_CAPITAL; }

bool isValidKey(int virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCount; }

// A key and, for a key of a pair, the generic key, which is down while either of the two is.
template <class IsDown, class SetDown>
void moveKey(const PhysicalKey& key, bool down, IsDown isDown, SetDown setDown)
{
    setDown(key.virtualKey, down);
    if (key.genericKey == key.virtualKey) return;
    bool eitherDown = false;
    for (const PhysicalKey& other : layout())
        if (other.genericKey == key.genericKey && other.virtualKey != other.genericKey) eitherDown |= isDown(other.virtualKey);
    setDown(key.genericKey, eitherDown);
}

bool isAsyncDown(int virtualKey)
{
    return (static_cast<uint16_t>(Host::instance().asyncKeyState(virtualKey)) & 0x8000) != 0;
}

void moveAsyncKey(const PhysicalKey& key, bool down)
{
    moveKey(key, down, isAsyncDown,
            [](int virtualKey, bool isDown) { Host::instance().setAsyncKeyState(virtualKey, isDown ? kAsyncDown : 0); });
}

struct ThreadKeyState {
    std::mutex mutex;
    BYTE keys[kKeyCount] = {};
};

ThreadKeyState& threadState()
{
    static ThreadKeyState state;
    return state;
}

using Lock = std::lock_guard<std::mutex>;

// Under the thread state's lock.
void moveThreadKey(const PhysicalKey& key, bool down, bool repeated)
{
    BYTE* keys = threadState().keys;
    moveKey(key, down, [keys](int virtualKey) { return (keys[virtualKey] & kDown) != 0; },
            [keys](int virtualKey, bool isDown) {
                keys[virtualKey] = static_cast<BYTE>((keys[virtualKey] & ~kDown) | (isDown ? kDown : 0));
            });
    if (down && !repeated && isLockKey(key.virtualKey)) keys[key.virtualKey] ^= kToggled;
}

// Alt makes a key a system key, unless Control is down too (Control and Alt type characters).
bool isSystemStroke() { return isAsyncDown(VK_MENU) && !isAsyncDown(VK_CONTROL); }

LPARAM keyParameter(const PhysicalKey& key, bool down, bool wasDown, bool system)
{
    uint32_t bits = kKeyRepeatCount | (key.scanCode << kKeyScanCodeShift);
    if (key.extended) bits |= kKeyExtendedBit;
    if (system) bits |= kKeyContextBit;
    if (wasDown) bits |= kKeyWasDownBit;
    if (!down) bits |= kKeyTransitionBit;
    return static_cast<LPARAM>(bits);
}

enum class Stroke { kPress, kRepeat, kRelease };

bool strike(int virtualKey, Stroke stroke)
{
    const PhysicalKey* key = findKey(virtualKey);
    HWND target = focusWindow();
    if (!key || !target) return false;
    bool wasDown = isAsyncDown(key->virtualKey);
    bool down = stroke != Stroke::kRelease;
    if (stroke != Stroke::kPress && !wasDown) return false;
    // A key-down is a system one when Alt is down with it, a key-up when Alt was down before it.
    bool systemBefore = isSystemStroke();
    moveAsyncKey(*key, down);
    bool system = down ? isSystemStroke() : systemBefore;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    return postInputMessage(target, message, static_cast<WPARAM>(key->genericKey),
                            keyParameter(*key, down, wasDown, system));
}

bool isDownIn(const BYTE* state, int virtualKey) { return (state[virtualKey] & kDown) != 0; }

WCHAR characterOf(const PhysicalKey& key, const BYTE* state)
{
    bool control = isDownIn(state, VK_CONTROL);
    // The US layout types nothing with Control and Alt together.
    if (control && isDownIn(state, VK_MENU)) return kNone;
    if (control) return key.control;
    bool shifted = isDownIn(state, VK_SHIFT);
    bool isLetter = key.normal >= 'a' && key.normal <= 'z';
    if (isLetter && (state[VK_CAPITAL] & kToggled)) shifted = !shifted;
    return shifted ? key.shifted : key.normal;
}

// Scan codes may carry the extended keys' 0xE0 or 0xE1 prefix in their second byte.
constexpr UINT kScanCodeByte = 0xFF;
bool hasExtendedPrefix(UINT scanCode) { return (scanCode >> 8) == 0xE0 || (scanCode >> 8) == 0xE1; }

}  // namespace

bool pressKey(int virtualKey) { return strike(virtualKey, Stroke::kPress); }
bool releaseKey(int virtualKey) { return strike(virtualKey, Stroke::kRelease); }
bool repeatKey(int virtualKey) { return strike(virtualKey, Stroke::kRepeat); }

void setKeyToggled(int virtualKey, bool on)
{
    if (!isValidKey(virtualKey)) return;
    Lock lock(threadState().mutex);
    BYTE& key = threadState().keys[virtualKey];
    key = static_cast<BYTE>(on ? (key | kToggled) : (key & ~kToggled));
}

void noteKeyMessageTaken(const MSG& message)
{
    if (!isKeyMessage(message.message)) return;
    const PhysicalKey* key = findKeyByScanCode(keyScanCode(message.lParam), hasKeyBit(message.lParam, kKeyExtendedBit));
    if (!key) key = findKey(static_cast<int>(message.wParam));
    if (!key) return;
    bool down = isKeyDownMessage(message.message);
    Lock lock(threadState().mutex);
    moveThreadKey(*key, down, hasKeyBit(message.lParam, kKeyWasDownBit));
}

}  // namespace qmhost

SHORT GetAsyncKeyState(int vKey) { return qmhost::Host::instance().asyncKeyState(vKey); }

BOOL GetKeyboardState(PBYTE keyState)
{
    if (!keyState) return 0;
    qmhost::Lock lock(qmhost::threadState().mutex);
    std::memcpy(keyState, qmhost::threadState().keys, qmhost::kKeyCount);
    return 1;
}

UINT MapVirtualKeyA(UINT code, UINT mapType)
{
    if (mapType == MAPVK_VK_TO_VSC) {
        const qmhost::PhysicalKey* key = qmhost::findKey(static_cast<int>(code));
        return key ? key->scanCode : 0;
    }
    if (mapType != MAPVK_VSC_TO_VK && mapType != MAPVK_VSC_TO_VK_EX) return 0;
    const qmhost::PhysicalKey* key =
        qmhost::findKeyByScanCode(code & qmhost::kScanCodeByte, qmhost::hasExtendedPrefix(code));
    if (!key) return 0;
    return static_cast<UINT>(mapType == MAPVK_VSC_TO_VK_EX ? key->virtualKey : key->genericKey);
}

int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT)
{
    constexpr UINT kKeyUp = 0x8000;
    if (!keyState || !buffer || bufferSize < 1 || (scanCode & kKeyUp)) return 0;
    const qmhost::PhysicalKey* key = qmhost::findKey(static_cast<int>(virtualKey));
    WCHAR character = key ? qmhost::characterOf(*key, keyState) : qmhost::kNone;
    if (character == qmhost::kNone) return 0;
    buffer[0] = character;
    return 1;
}
