// Natives of com.quillmorph.ai.Group.
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

constexpr AccessorFamily<AIGroupSuite, AIArtHandle> kGroupFlags = {&sAIGroup, getArtHandle, Activation::None,
                                                                   Activation::Activate};
// Its setter is setClipped, which also marks the mask.
constexpr auto kClipped = kGroupFlags.row(&AIGroupSuite::GetGroupClipped, &AIGroupSuite::SetGroupClipped);

// The host clips to the art marked as the mask: the first child takes the mark with the flag.
void Java_com_quillmorph_ai_Group_setClipped(JNIEnv* env, jobject group, jboolean clipped)
{
    changeWrapped(env, group, getArtHandle, Activation::Activate, [clipped](AIArtHandle art) {
        sAIGroup->SetGroupClipped(art, clipped);
        AIArtHandle mask = nullptr;
        sAIArt->GetArtFirstChild(art, &mask);
        if (mask) sAIArt->SetArtUserAttr(mask, kArtClipMask, clipped ? kArtClipMask : 0);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("isClipped", "()Z", rowGetter<kClipped>),
    QM_NATIVE("setClipped", "(Z)V", Java_com_quillmorph_ai_Group_setClipped),
};

}  // namespace

NativeTable ai_Group_natives() { return QM_NATIVE_TABLE(kMethods); }
