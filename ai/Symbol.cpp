// Natives of com.quillmorph.ai.Symbol: a symbol definition of a document, which the host knows as a
// pattern of the symbol kind, with its name, its definition art and its place in the symbols palette.
#include "ai/ArtHelpers.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"
#include "sdk/AIDocument.h"
#include "sdk/AISymbol.h"

namespace {

jint Java_com_quillmorph_ai_Symbol_nativeCreate(JNIEnv* env, jclass, jint definition, jboolean listed)
{
    return queryInCreationDocument(env, kNeutral<jint>, [&](AIDocumentHandle) {
        AIPatternHandle symbol = nullptr;
        sAISymbol->NewSymbol(&symbol, fromJavaHandle<AIArtHandle>(definition), static_cast<ASBoolean>(!listed));
        return toJavaHandle(symbol);
    });
}

jstring Java_com_quillmorph_ai_Symbol_getName(JNIEnv* env, jobject symbol)
{
    return queryWrapped(env, symbol, getPatternHandle, Activation::None, kNeutral<jstring>,
                        [&](AIPatternHandle handle) { return queryHostString(env, sAISymbol->GetSymbolName, handle); });
}

// The host makes the text fit to name a symbol in place; whatever it left is the name, and whether
// the preparation reported an error does not matter.
void Java_com_quillmorph_ai_Symbol_setName(JNIEnv* env, jobject symbol, jstring name)
{
    changeWrapped(env, symbol, getPatternHandle, Activation::Activate, [&](AIPatternHandle handle) {
        HostUnicodeString text = fromJavaUnicodeString(env, name);
        sAISymbol->PrepareSymbolName(text.hostString());
        sAISymbol->SetSymbolName(handle, text.hostString());
    });
}

// The definition lies outside the artwork, in the symbol's document, which need not be current.
jobject Java_com_quillmorph_ai_Symbol_getDefinition(JNIEnv* env, jobject symbol)
{
    return getDefinitionItem(env, symbol, sAISymbol->GetSymbolDefinition);
}

// The host copies the art, wherever it lies: the item's document is not made current.
void Java_com_quillmorph_ai_Symbol_setDefinition(JNIEnv* env, jobject symbol, jobject item)
{
    setDefinitionItem(env, symbol, item, Activation::None, sAISymbol->SetSymbolDefinition);
}

jboolean Java_com_quillmorph_ai_Symbol_isValid(JNIEnv* env, jobject symbol)
{
    return queryWrapped(env, symbol, getPatternHandle, Activation::None, kNeutral<jboolean>,
                        [](AIPatternHandle handle) { return sAISymbol->IsValidSymbol(handle); });
}

jboolean Java_com_quillmorph_ai_Symbol_nativeRemove(JNIEnv* env, jobject symbol)
{
    return queryWrapped(env, symbol, getPatternHandle, Activation::Activate, kNeutral<jboolean>,
                        [](AIPatternHandle handle) { return sAISymbol->DeleteSymbol(handle) == kNoErr; });
}

jboolean Java_com_quillmorph_ai_Symbol_isListed(JNIEnv* env, jobject symbol)
{
    return queryWrapped(env, symbol, getPatternHandle, Activation::None, kNeutral<jboolean>,
                        [](AIPatternHandle handle) { return sAISymbol->IsSymbolListed(handle); });
}

// The host lists and unlists a symbol in two calls of its own; a symbol already as asked is left
// alone.
void Java_com_quillmorph_ai_Symbol_setListed(JNIEnv* env, jobject symbol, jboolean listed)
{
    changeWrapped(env, symbol, getPatternHandle, Activation::Activate, [&](AIPatternHandle handle) {
        bool listedNow = sAISymbol->IsSymbolListed(handle);
        if (listedNow && !listed)
            sAISymbol->UnlistSymbol(handle);
        else if (!listedNow && listed)
            sAISymbol->ListSymbol(handle);
    });
}

jboolean Java_com_quillmorph_ai_Symbol_isSelected(JNIEnv* env, jobject symbol)
{
    return queryWrapped(env, symbol, getPatternHandle, Activation::None, kNeutral<jboolean>,
                        [](AIPatternHandle handle) { return sAISymbolPalette->IsSymbolSelected(handle); });
}

void Java_com_quillmorph_ai_Symbol_activate(JNIEnv* env, jobject symbol)
{
    changeWrapped(env, symbol, getPatternHandle, Activation::Activate,
                  [](AIPatternHandle handle) { sAISymbolPalette->SetCurrentSymbol(handle); });
}

void Java_com_quillmorph_ai_Symbol_setIndex(JNIEnv* env, jobject symbol, jint index)
{
    changeWrapped(env, symbol, getPatternHandle, Activation::Activate,
                  [&](AIPatternHandle handle) { sAISymbol->MoveSymbolInList(handle, index); });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(IZ)I", Java_com_quillmorph_ai_Symbol_nativeCreate),
    QM_NATIVE("getName", "()Ljava/lang/String;", Java_com_quillmorph_ai_Symbol_getName),
    QM_NATIVE("setName", "(Ljava/lang/String;)V", Java_com_quillmorph_ai_Symbol_setName),
    QM_NATIVE("getDefinition", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Symbol_getDefinition),
    QM_NATIVE("setDefinition", "(Lcom/quillmorph/ai/Item;)V", Java_com_quillmorph_ai_Symbol_setDefinition),
    QM_NATIVE("isValid", "()Z", Java_com_quillmorph_ai_Symbol_isValid),
    QM_NATIVE("nativeRemove", "()Z", Java_com_quillmorph_ai_Symbol_nativeRemove),
    QM_NATIVE("isListed", "()Z", Java_com_quillmorph_ai_Symbol_isListed),
    QM_NATIVE("setListed", "(Z)V", Java_com_quillmorph_ai_Symbol_setListed),
    QM_NATIVE("isSelected", "()Z", Java_com_quillmorph_ai_Symbol_isSelected),
    QM_NATIVE("activate", "()V", Java_com_quillmorph_ai_Symbol_activate),
    QM_NATIVE("setIndex", "(I)V", Java_com_quillmorph_ai_Symbol_setIndex),
};

}  // namespace

NativeTable ai_Symbol_natives() { return QM_NATIVE_TABLE(kMethods); }
