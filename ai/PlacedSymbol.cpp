// Natives of com.quillmorph.ai.PlacedSymbol: an instance of a symbol in the artwork, which places the
// symbol's definition through a matrix of its own.
#include "ai/ArtHelpers.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"
#include "sdk/AIHardSoft.h"
#include "sdk/AISymbol.h"

namespace {

// What a matrix Java does not give stays.
constexpr RealMatrix kIdentityMatrix = {1, 0, 0, 1, 0, 0};

// Java's matrix is in the coordinates scripts see, against the rulers; the host places the new
// instance by one in its own. The instance's matrix is read and written as the host holds it.
jint Java_com_quillmorph_ai_PlacedSymbol_nativeCreate(JNIEnv* env, jclass, jint symbol, jobject matrix)
{
    return guardNative(env, kNeutral<jint>, [&] {
        PaintOrder order;
        AIArtHandle prep = getCreationPoint(&order);
        RealMatrix placement = kIdentityMatrix;
        fromJavaMatrix(env, matrix, &placement);
        sAIHardSoft->RealMatrixHarden(&placement);
        AIArtHandle instance = nullptr;
        sAISymbol->NewSymbolInstance(fromJavaHandle<AIPatternHandle>(symbol), &placement, static_cast<int16_t>(order),
                                     prep, &instance);
        return toJavaHandle(instance);
    });
}

jint Java_com_quillmorph_ai_PlacedSymbol_nativeGetSymbol(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jint>, [](AIArtHandle art) {
        AIPatternHandle symbol = nullptr;
        sAISymbol->GetInstanceSymbol(art, &symbol);
        return toJavaHandle(symbol);
    });
}

// A null symbol reaches the host as no symbol, which it refuses.
void Java_com_quillmorph_ai_PlacedSymbol_setSymbol(JNIEnv* env, jobject item, jobject symbol)
{
    changeWrapped(env, item, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        sAISymbol->SetInstanceSymbol(art, getPatternHandle(env, symbol, Activation::None));
    });
}

jobject Java_com_quillmorph_ai_PlacedSymbol_getMatrix(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) {
        RealMatrix matrix = kIdentityMatrix;
        sAISymbol->GetInstanceMatrix(art, &matrix);
        return toJavaMatrix(env, matrix);
    });
}

void Java_com_quillmorph_ai_PlacedSymbol_setMatrix(JNIEnv* env, jobject item, jobject matrix)
{
    changeWrapped(env, item, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        RealMatrix placement = kIdentityMatrix;
        fromJavaMatrix(env, matrix, &placement);
        sAISymbol->SetInstanceMatrix(art, &placement);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(ILcom/quillmorph/ai/Matrix;)I", Java_com_quillmorph_ai_PlacedSymbol_nativeCreate),
    QM_NATIVE("nativeGetSymbol", "()I", Java_com_quillmorph_ai_PlacedSymbol_nativeGetSymbol),
    QM_NATIVE("setSymbol", "(Lcom/quillmorph/ai/Symbol;)V", Java_com_quillmorph_ai_PlacedSymbol_setSymbol),
    QM_NATIVE("getMatrix", "()Lcom/quillmorph/ai/Matrix;", Java_com_quillmorph_ai_PlacedSymbol_getMatrix),
    QM_NATIVE("setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", Java_com_quillmorph_ai_PlacedSymbol_setMatrix),
};

}  // namespace

NativeTable ai_PlacedSymbol_natives() { return QM_NATIVE_TABLE(kMethods); }
