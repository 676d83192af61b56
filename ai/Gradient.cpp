// Natives of com.quillmorph.ai.Gradient: a gradient definition of a document, its type and its life.
// Its colour stops are GradientStopList's.
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

jint Java_com_quillmorph_ai_Gradient_nativeCreate(JNIEnv* env, jclass)
{
    return queryInCreationDocument(env, kNeutral<jint>, [](AIDocumentHandle) {
        AIGradientHandle gradient = nullptr;
        sAIGradient->NewGradient(&gradient);
        return toJavaHandle(gradient);
    });
}

// The type is the host's 16-bit number, widened with its sign.
jint Java_com_quillmorph_ai_Gradient_nativeGetType(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getGradientHandle, Activation::None, kNeutral<jint>, [](AIGradientHandle gradient) {
        int16_t type = 0;
        sAIGradient->GetGradientType(gradient, &type);
        return static_cast<jint>(type);
    });
}

void Java_com_quillmorph_ai_Gradient_nativeSetType(JNIEnv* env, jobject self, jint type)
{
    changeWrapped(env, self, getGradientHandle, Activation::Activate, [&](AIGradientHandle gradient) {
        sAIGradient->SetGradientType(gradient, static_cast<int16_t>(type));
    });
}

// The host knows the gradients of its current document only, so the gradient's document is made
// current before it is asked.
jboolean Java_com_quillmorph_ai_Gradient_isValid(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getGradientHandle, Activation::Activate, kNeutral<jboolean>,
                        [](AIGradientHandle gradient) { return sAIGradient->ValidateGradient(gradient) != 0; });
}

jboolean Java_com_quillmorph_ai_Gradient_nativeRemove(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getGradientHandle, Activation::Activate, kNeutral<jboolean>,
                        [](AIGradientHandle gradient) { return sAIGradient->DeleteGradient(gradient) == kNoErr; });
}

const JNINativeMethod kGradientNatives[] = {
    QM_NATIVE("nativeCreate", "()I", Java_com_quillmorph_ai_Gradient_nativeCreate),
    QM_NATIVE("nativeGetType", "()I", Java_com_quillmorph_ai_Gradient_nativeGetType),
    QM_NATIVE("nativeSetType", "(I)V", Java_com_quillmorph_ai_Gradient_nativeSetType),
    QM_NATIVE("isValid", "()Z", Java_com_quillmorph_ai_Gradient_isValid),
    QM_NATIVE("nativeRemove", "()Z", Java_com_quillmorph_ai_Gradient_nativeRemove),
};

}  // namespace

NativeTable ai_Gradient_natives() { return QM_NATIVE_TABLE(kGradientNatives); }
