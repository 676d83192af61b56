// Natives of com.quillmorph.ai.Pattern: a pattern definition of a document, which pattern colours
// tile with.
#include "ai/ArtHelpers.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"
#include "sdk/AIPattern.h"

namespace {

jint Java_com_quillmorph_ai_Pattern_nativeCreate(JNIEnv* env, jclass)
{
    return queryInCreationDocument(env, kNeutral<jint>, [](AIDocumentHandle) {
        AIPatternHandle pattern = nullptr;
        sAIPattern->NewPattern(&pattern);
        return toJavaHandle(pattern);
    });
}

// The definition lies outside the artwork, in the pattern's document, which need not be current.
jobject Java_com_quillmorph_ai_Pattern_getDefinition(JNIEnv* env, jobject pattern)
{
    return getDefinitionItem(env, pattern, sAIPattern->GetPatternArt);
}

// The pattern's document is made current, then the item's: the host copies the art from there.
void Java_com_quillmorph_ai_Pattern_setDefinition(JNIEnv* env, jobject pattern, jobject item)
{
    setDefinitionItem(env, pattern, item, Activation::Activate, sAIPattern->SetPatternArt);
}

jboolean Java_com_quillmorph_ai_Pattern_isValid(JNIEnv* env, jobject pattern)
{
    return queryWrapped(env, pattern, getPatternHandle, Activation::None, kNeutral<jboolean>,
                        [](AIPatternHandle handle) { return sAIPattern->IsValidPattern(handle); });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "()I", Java_com_quillmorph_ai_Pattern_nativeCreate),
    QM_NATIVE("getDefinition", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Pattern_getDefinition),
    QM_NATIVE("setDefinition", "(Lcom/quillmorph/ai/Item;)V", Java_com_quillmorph_ai_Pattern_setDefinition),
    QM_NATIVE("isValid", "()Z", Java_com_quillmorph_ai_Pattern_isValid),
};

}  // namespace

NativeTable ai_Pattern_natives() { return QM_NATIVE_TABLE(kMethods); }
