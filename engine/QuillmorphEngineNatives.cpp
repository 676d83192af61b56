// Natives of com.quillmorph.QuillmorphEngine: reloading the Java side, opening URLs and files, the
// clock, the key state, the host's progress bar, pumping the host's messages, the host's version.
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"
#include "sdk/win32/Windows.h"

namespace {

constexpr int kRightArrowKey = 0x27;
constexpr size_t kMinimumHttpURLLength = 10;
constexpr const char* kURLSchemes[] = {"https://", "mailto://", "ftp://", "file://"};

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The comparison is case-sensitive and looks only at the start of the text. Whatever is not
// recognised here is taken by launch() for a path.
bool isURL(const char* text)
{
    if (startsWith(text, "http://") && std::strlen(text) >= kMinimumHttpURLLength) return true;
    for (const char* scheme : kURLSchemes)
        if (startsWith(text, scheme)) return true;
    return false;
}

// Turns the path into a file specification and then into the host's own path form before launching
// it. A failure at any of the three steps answers false and throws nothing itself.
bool launchFile(const char* path)
{
    PlatformFileSpec file;
    if (!gPlugin->pathToFileSpec(path, &file)) return false;
    HostFilePath hostPath(file);
    if (hostPath.error()) return false;
    return sAIUser->LaunchApp(hostPath.hostPath(), true) == kNoErr;
}

jstring Java_com_quillmorph_QuillmorphEngine_nativeReload(JNIEnv* env, jclass)
{
    // The cast relies on Loader.reload() returning a String or null, as the registered signature
    // promises. initialize() catches its own failures, so the loader's text is returned even when
    // the new Java side did not start.
    return guardNative(env, kNeutral<jstring>, [&] { return static_cast<jstring>(gEngine->reload()); });
}

jboolean Java_com_quillmorph_QuillmorphEngine_launch(JNIEnv* env, jclass, jstring target)
{
    // The return type is spelled out because the branches yield an int constant, a bool and a
    // jboolean, from which a lambda cannot deduce one type.
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        if (!target) return JNI_FALSE;
        std::unique_ptr<char[]> text(fromJavaString(env, target));
        if (isURL(text.get())) return sAIURL->OpenURL(text.get()) == kNoErr;
        return launchFile(text.get());
    });
}

jlong Java_com_quillmorph_QuillmorphEngine_getNanoTime(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jlong>, [&] { return static_cast<jlong>(gPlugin->getNanoTime()); });
}

jboolean Java_com_quillmorph_QuillmorphEngine_nativeIsDown(JNIEnv* env, jclass, jint virtualKey)
{
    // Takes the same key codes as kRightArrowKey, so 0x27 asks about the Right Arrow key.
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean { return gPlugin->isKeyDown(virtualKey); });
}

void Java_com_quillmorph_QuillmorphEngine_nativeSetProgressText(JNIEnv* env, jclass, jstring text)
{
    guardNative(env, [&] {
        // The converted text is kept in a named local so that it outlives the host call that reads
        // it.
        HostUnicodeString progressText = fromJavaUnicodeString(env, text);
        sAIUser->SetProgressText(progressText.hostString());
    });
}

// Holding the Right Arrow key stops a script that reports its progress.
jboolean Java_com_quillmorph_QuillmorphEngine_nativeUpdateProgress(JNIEnv* env, jclass, jlong current, jlong maximum,
                                                                  jboolean visible)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        // Tested before `visible`, so the key also stops a script whose progress bar is not shown.
        // False tells the caller to stop, true to go on.
        if (gPlugin->isKeyDown(kRightArrowKey)) return JNI_FALSE;
        if (!visible) return JNI_TRUE;
        // The host takes 32-bit counts, so only the low 32 bits of each Java long are passed on:
        // 4294967297 arrives as 1. Values from 0 to 2147483647 arrive unchanged.
        sAIUser->UpdateProgress(static_cast<int32_t>(static_cast<uint32_t>(current)),
                                static_cast<int32_t>(static_cast<uint32_t>(maximum)));
        // The host is asked about cancelling only after an update, so a call with `visible` false
        // does not notice a cancel in the progress bar.
        return sAIUser->Cancelled() ? JNI_FALSE : JNI_TRUE;
    });
}

void Java_com_quillmorph_QuillmorphEngine_nativeCloseProgress(JNIEnv* env, jclass)
{
    guardNative(env, [&] { sAIUser->CloseProgress(); });
}

// Waits for the next message of the calling thread's queue and dispatches it. A WM_QUIT is not
// dispatched but posted again, so that the loop that owns the queue still sees it and ends; an
// error of the wait dispatches nothing.
void Java_com_quillmorph_QuillmorphEngine_dispatchNextEvent(JNIEnv* env, jclass)
{
    guardNative(env, [&] {
        MSG message;
        // The null window and the zero range accept any message of this thread, and the call
        // blocks while the queue is empty. Despite its type, the result has three outcomes:
        // positive for a message, zero for WM_QUIT and -1 for an error, so it must not be tested
        // as a plain truth value.
        BOOL received = GetMessageA(&message, nullptr, 0, 0);
        if (received > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (received == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
        }
    });
}

jstring Java_com_quillmorph_QuillmorphEngine_getApplicationVersion(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jstring>, [&] {
        // Two ints of at most 11 characters, the dot and the terminator need 24 bytes, so 32
        // cannot overflow.
        char version[32];
        std::snprintf(version, sizeof(version), "%i.%i", sAIRuntime->GetAppMajorVersion(),
                      sAIRuntime->GetAppMinorVersion());
        return toJavaString(env, version);
    });
}

jint Java_com_quillmorph_QuillmorphEngine_getApplicationRevision(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jint>, [&] { return static_cast<jint>(sAIRuntime->GetAppRevisionVersion()); });
}

// The functions above have internal linkage, so the VM cannot find them by their exported names
// and reaches them only through this table. Each signature has to agree with the Java declaration
// and with the C++ parameters after env and the class: "(JJZ)Z" stands for two longs and a
// boolean, answering a boolean. A new native needs an entry here as well as its function.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeReload", "()Ljava/lang/String;", Java_com_quillmorph_QuillmorphEngine_nativeReload),
    QM_NATIVE("launch", "(Ljava/lang/String;)Z", Java_com_quillmorph_QuillmorphEngine_launch),
    QM_NATIVE("getNanoTime", "()J", Java_com_quillmorph_QuillmorphEngine_getNanoTime),
    QM_NATIVE("nativeIsDown", "(I)Z", Java_com_quillmorph_QuillmorphEngine_nativeIsDown),
    QM_NATIVE("nativeSetProgressText", "(Ljava/lang/String;)V", Java_com_quillmorph_QuillmorphEngine_nativeSetProgressText),
    QM_NATIVE("nativeUpdateProgress", "(JJZ)Z", Java_com_quillmorph_QuillmorphEngine_nativeUpdateProgress),
    QM_NATIVE("nativeCloseProgress", "()V", Java_com_quillmorph_QuillmorphEngine_nativeCloseProgress),
    QM_NATIVE("dispatchNextEvent", "()V", Java_com_quillmorph_QuillmorphEngine_dispatchNextEvent),
    QM_NATIVE("getApplicationVersion", "()Ljava/lang/String;", Java_com_quillmorph_QuillmorphEngine_getApplicationVersion),
    QM_NATIVE("getApplicationRevision", "()I", Java_com_quillmorph_QuillmorphEngine_getApplicationRevision),
};

}  // namespace

NativeTable QuillmorphEngine_natives() { return QM_NATIVE_TABLE(kMethods); }
