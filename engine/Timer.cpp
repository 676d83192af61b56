// Natives of com.quillmorph.qm.Timer: host timers of this plug-in, switched on and off by scripts.
#include <memory>

#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/JniCalls.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

namespace {

AITimerHandle timerHandle(jint timer) { return fromJavaHandle<AITimerHandle>(timer); }

// A new timer does not run until a script switches it on.
jint Java_com_quillmorph_qm_Timer_nativeCreate(JNIEnv* env, jclass, jstring name, jint period)
{
    return guardNative(env, kNeutral<jint>, [&] {
        std::unique_ptr<char[]> text(fromJavaString(env, name));
        AITimerHandle timer = nullptr;
        // On an error the handle is set back to null, so whatever the call may have written there
        // is not used: the timer is not touched below and Java gets the converted null handle.
        if (sAITimer->AddTimer(gPlugin->getPluginRef(), text.get(), period, &timer) != kNoErr) timer = nullptr;
        if (timer) sAITimer->SetTimerActive(timer, false);
        return toJavaHandle(timer);
    });
}

jboolean Java_com_quillmorph_qm_Timer_nativeSetActive(JNIEnv* env, jclass, jint timer, jboolean active)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        // The host's error code is folded into true or false, so a script learns that the call
        // failed but not why.
        return sAITimer->SetTimerActive(timerHandle(timer), active) == kNoErr;
    });
}

jboolean Java_com_quillmorph_qm_Timer_nativeSetPeriod(JNIEnv* env, jclass, jint timer, jint period)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        return sAITimer->SetTimerPeriod(timerHandle(timer), period) == kNoErr;
    });
}

jobject Java_com_quillmorph_qm_Timer_nativeGetTimers(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        // The callback below needs the engine for the Timer class and its constructor, so without
        // an engine Java gets null and no list.
        if (!gEngine) return nullptr;
        // Starts at 0 so that a count the host does not write means no timers.
        int32_t count = 0;
        sAITimer->CountTimers(&count);
        return listOwnObjects(env, gPlugin->getPluginRef(), count, sAITimer->GetNthTimer, sAITimer->GetTimerPlugin,
                              [&](AITimerHandle timer) {
                                  return gEngine->newObject(env, gEngine->clsTimer, gEngine->ctorTimer,
                                                            toJavaHandle(timer));
                              });
    });
}

// Each signature must agree with the Java declaration and with the C++ parameters after the class:
// "(IZ)Z" takes an int and a boolean and returns a boolean, as nativeSetActive does.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(Ljava/lang/String;I)I", Java_com_quillmorph_qm_Timer_nativeCreate),
    QM_NATIVE("nativeSetActive", "(IZ)Z", Java_com_quillmorph_qm_Timer_nativeSetActive),
    QM_NATIVE("nativeSetPeriod", "(II)Z", Java_com_quillmorph_qm_Timer_nativeSetPeriod),
    QM_NATIVE("nativeGetTimers", "()Ljava/util/ArrayList;", Java_com_quillmorph_qm_Timer_nativeGetTimers),
};

}  // namespace

NativeTable qm_Timer_natives() { return QM_NATIVE_TABLE(kMethods); }
