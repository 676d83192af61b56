// Natives of com.quillmorph.ai.LiveEffect: effects this plug-in registers with the host, whose output
// art the host asks the script for again when their source or parameters change. Every effect is
// registered under the name prefix below, by which a reloaded Java side finds them again.
#include <cstring>
#include <memory>

#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

namespace {

constexpr char kEffectPrefix[] = "Quillmorph ";
constexpr size_t kEffectPrefixLength = sizeof(kEffectPrefix) - 1;
// Style filter flags hold the effect's type in their low 16 bits and its further flags above.
constexpr int32_t kTypeMask = 0xFFFF;
constexpr int32_t kNoMenuOptions = 0;

// The name the host knows the effect by: the prefix and the script's name.
std::unique_ptr<char[]> registeredName(JNIEnv* env, jstring name)
{
    if (!name) throw new StringException("The effect name is null.");
    std::unique_ptr<char[]> bytes(fromJavaString(env, name));
    size_t length = std::strlen(bytes.get());
    std::unique_ptr<char[]> registered(new char[kEffectPrefixLength + length + 1]);
    std::memcpy(registered.get(), kEffectPrefix, kEffectPrefixLength);
    std::memcpy(registered.get() + kEffectPrefixLength, bytes.get(), length + 1);
    return registered;
}

AILiveEffectParamContext contextOf(JNIEnv* env, jobject parameters)
{
    return fromJavaHandle<AILiveEffectParamContext>(gEngine->getParametersContext(env, parameters));
}

// An effect of the host's list, with its name; false for an index whose effect or name cannot be read.
bool namedEffectAt(int32_t index, AILiveEffectHandle* effect, const char** name)
{
    return sAILiveEffect->GetNthLiveEffect(index, effect) == kNoErr &&
           sAILiveEffect->GetLiveEffectName(*effect, name) == kNoErr && *name;
}

// The Java effect of a registered one: the name without the prefix, and what the host says of it.
jobject toJavaEffect(JNIEnv* env, AILiveEffectHandle effect, const char* name)
{
    const char* title = nullptr;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t input = 0;
    int32_t styleFlags = 0;
    sAILiveEffect->GetLiveEffectTitle(effect, &title);
    sAILiveEffect->GetLiveEffectVersion(effect, &major, &minor);
    sAILiveEffect->GetInputPreference(effect, &input);
    sAILiveEffect->GetStyleFilterFlags(effect, &styleFlags);
    ScopedLocalRef<jstring> scriptName(env, toJavaString(env, name + kEffectPrefixLength));
    ScopedLocalRef<jstring> titleText(env, toJavaString(env, title));
    return gEngine->newObject(env, gEngine->clsLiveEffect, gEngine->ctorLiveEffect, toJavaHandle(effect),
                              scriptName.get(), titleText.get(), input, styleFlags & kTypeMask,
                              styleFlags & ~kTypeMask, major, minor);
}

jint Java_com_quillmorph_ai_LiveEffect_nativeCreate(JNIEnv* env, jclass, jstring name, jstring title,
                                                    jint preferredInput, jint type, jint flags, jint majorVersion,
                                                    jint minorVersion)
{
    return guardNative(env, kNeutral<jint>, [&] {
        std::unique_ptr<char[]> registered = registeredName(env, name);
        std::unique_ptr<char[]> titleBytes(fromJavaString(env, title));
        LiveEffectRecord record = {};
        record.self = gPlugin->getPluginRef();
        record.name = registered.get();
        record.title = titleBytes.get();
        record.majorVersion = majorVersion;
        record.minorVersion = minorVersion;
        record.prefersAsInput = preferredInput;
        record.styleFilterFlags = type | flags;
        AILiveEffectHandle effect = nullptr;
        sAILiveEffect->AddLiveEffect(&record, &effect);
        return toJavaHandle(effect);
    });
}

jobject Java_com_quillmorph_ai_LiveEffect_nativeAddMenuItem(JNIEnv* env, jobject effect, jstring name,
                                                            jstring category, jstring title)
{
    return queryWrapped(env, effect, getLiveEffectHandle, kNeutral<jobject>, [&](AILiveEffectHandle handle) {
        std::unique_ptr<char[]> categoryBytes(fromJavaString(env, category));
        std::unique_ptr<char[]> titleBytes(fromJavaString(env, title));
        EffectMenuRecord record = {categoryBytes.get(), titleBytes.get(), kNoMenuOptions};
        std::unique_ptr<char[]> nameBytes(fromJavaString(env, name));
        AIMenuItemHandle item = nullptr;
        sAILiveEffect->AddLiveEffectMenuItem(handle, nameBytes.get(), &record, &item, nullptr);
        return item ? wrapMenuItemHandle(env, item) : kNeutral<jobject>;
    });
}

// Effects of every plug-in are listed, those registered before a reload too: only the prefix counts.
jobject Java_com_quillmorph_ai_LiveEffect_nativeGetEffects(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        if (!gEngine) return nullptr;
        int32_t count = 0;
        sAILiveEffect->CountLiveEffects(&count);
        const char* name = nullptr;
        auto isRegistered = [&](int32_t index, AILiveEffectHandle* effect) {
            return namedEffectAt(index, effect, &name) && std::strncmp(name, kEffectPrefix, kEffectPrefixLength) == 0;
        };
        return collectToJavaList<AILiveEffectHandle>(
            env, count, isRegistered, [&](AILiveEffectHandle effect) { return toJavaEffect(env, effect, name); });
    });
}

jboolean Java_com_quillmorph_ai_LiveEffect_updateParameters(JNIEnv* env, jclass, jobject parameters)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        AILiveEffectParamContext context = contextOf(env, parameters);
        if (!context) return false;
        return sAILiveEffect->UpdateParameters(context) == kNoErr;
    });
}

jobject Java_com_quillmorph_ai_LiveEffect_getMenuItem(JNIEnv* env, jclass, jobject parameters)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        AIMenuItemHandle item = nullptr;
        sAILiveEffect->GetMenuItem(contextOf(env, parameters), &item);
        return item ? wrapMenuItemHandle(env, item) : nullptr;
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(Ljava/lang/String;Ljava/lang/String;IIIII)I",
              Java_com_quillmorph_ai_LiveEffect_nativeCreate),
    QM_NATIVE("nativeAddMenuItem", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Lcom/quillmorph/ui/MenuItem;",
              Java_com_quillmorph_ai_LiveEffect_nativeAddMenuItem),
    QM_NATIVE("nativeGetEffects", "()Ljava/util/ArrayList;", Java_com_quillmorph_ai_LiveEffect_nativeGetEffects),
    QM_NATIVE("updateParameters", "(Ljava/util/Map;)Z", Java_com_quillmorph_ai_LiveEffect_updateParameters),
    QM_NATIVE("getMenuItem", "(Ljava/util/Map;)Ljava/lang/Object;", Java_com_quillmorph_ai_LiveEffect_getMenuItem),
};

}  // namespace

NativeTable ai_LiveEffect_natives() { return QM_NATIVE_TABLE(kMethods); }
