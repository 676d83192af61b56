// Strokes on the host's keyboard, and the key events they leave in the Java side's record.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "host/WindowModel.h"
#include "tests/support/JavaAccess.h"

namespace keys {

constexpr int kKeyDown = 7;
constexpr int kKeyUp = 8;
constexpr char kEngineClass[] = "com/quillmorph/QuillmorphEngine";
constexpr char kKeyEventPrefix[] = "onHandleKeyEvent ";

struct Stroke {
    enum Action { kPress, kRepeat, kRelease } action;
    int virtualKey;
};

inline Stroke press(int virtualKey) { return {Stroke::kPress, virtualKey}; }
inline Stroke repeat(int virtualKey) { return {Stroke::kRepeat, virtualKey}; }
inline Stroke release(int virtualKey) { return {Stroke::kRelease, virtualKey}; }

inline bool strike(const Stroke& stroke)
{
    switch (stroke.action) {
    case Stroke::kPress: return qmhost::pressKey(stroke.virtualKey);
    case Stroke::kRepeat: return qmhost::repeatKey(stroke.virtualKey);
    case Stroke::kRelease: return qmhost::releaseKey(stroke.virtualKey);
    }
    return false;
}

// Strikes every key, then runs the host's loop; false when the keyboard refused a stroke.
inline bool typeAndPump(const std::vector<Stroke>& strokes)
{
    for (const Stroke& stroke : strokes)
        if (!strike(stroke)) return false;
    qmhost::pumpMessages();
    return true;
}

// A line of the record as QuillmorphEngine.onHandleKeyEvent writes it.
inline std::string keyEvent(int type, int virtualKey, int character, int modifiers)
{
    return kKeyEventPrefix + std::to_string(type) + " " + std::to_string(virtualKey) + " " +
           std::to_string(character) + " " + std::to_string(modifiers);
}

inline std::vector<std::string> recordedEngineCalls(JNIEnv* env, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : recordedCalls(env, kEngineClass))
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> recordedKeyEvents(JNIEnv* env) { return recordedEngineCalls(env, kKeyEventPrefix); }

}  // namespace keys
