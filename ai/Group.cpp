// Natives of com.quillmorph.ai.Group.
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "plugin/Suites.h"

namespace {

constexpr bool kActivate = true;
constexpr bool kNoActivation = false;

jboolean Java_com_quillmorph_ai_Group_isClipped(JNIEnv* env, jobject group)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        ASBoolean clipped = false;
        if (sAIGroup->GetGroupClipped(getArtHandle(env, group, kNoActivation), &clipped)) return false;
        return clipped != 0;
    });
}

// The host clips to the art marked as the mask: the first child takes the mark with the flag.
void Java_com_quillmorph_ai_Group_setClipped(JNIEnv* env, jobject group, jboolean clipped)
{
    guardNative(env, [&] {
        AIArtHandle art = getArtHandle(env, group, kActivate);
        sAIGroup->SetGroupClipped(art, clipped);
        AIArtHandle mask = nullptr;
        sAIArt->GetArtFirstChild(art, &mask);
        if (mask) sAIArt->SetArtUserAttr(mask, kArtClipMask, clipped ? kArtClipMask : 0);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("isClipped", "()Z", Java_com_quillmorph_ai_Group_isClipped),
    QM_NATIVE("setClipped", "(Z)V", Java_com_quillmorph_ai_Group_setClipped),
};

}  // namespace

NativeTable ai_Group_natives() { return QM_NATIVE_TABLE(kMethods); }
