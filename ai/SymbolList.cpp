// Natives of com.quillmorph.ai.SymbolList: the symbols of a document, in the symbols palette's
// order. The host takes the document itself, so it is not made current.
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"
#include "sdk/AISymbol.h"

namespace {

// Counts the symbols of a document and finds one by position or name, answering with integer
// handles. There is no list object to fetch first: the document handle that queryOfDocument
// supplies goes straight to the symbol suite as the last argument. Results come back through
// out-parameters, which are set to zero or null beforehand because the error codes are not
// consulted.
jint Java_com_quillmorph_ai_SymbolList_nativeSize(JNIEnv* env, jclass, jint document)
{
    return queryOfDocument(env, document, kNeutral<jint>, [](AIDocumentHandle handle) {
        int32_t count = 0;
        sAISymbol->CountSymbols(&count, handle);
        return count;
    });
}

jint Java_com_quillmorph_ai_SymbolList_nativeGet__II(JNIEnv* env, jclass, jint document, jint index)
{
    return queryOfDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle handle) {
        AIPatternHandle symbol = nullptr;
        // The index is passed on unchanged. If the host writes no symbol, the null set above is
        // what gets converted.
        sAISymbol->GetNthSymbol(index, &symbol, handle);
        return toJavaHandle(symbol);
    });
}

jint Java_com_quillmorph_ai_SymbolList_nativeGet__ILjava_lang_String_2(JNIEnv* env, jclass, jint document,
                                                                       jstring name)
{
    return queryOfDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle handle) {
        AIPatternHandle symbol = nullptr;
        // The temporary made from the Java string lasts until this statement ends, which covers
        // the whole host call.
        sAISymbol->GetSymbolByName(fromJavaUnicodeString(env, name).hostString(), &symbol, handle);
        return toJavaHandle(symbol);
    });
}

// Both lookups are called nativeGet in Java, so only the signature string binds each to its
// function.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeSize", "(I)I", Java_com_quillmorph_ai_SymbolList_nativeSize),
    QM_NATIVE("nativeGet", "(II)I", Java_com_quillmorph_ai_SymbolList_nativeGet__II),
    QM_NATIVE("nativeGet", "(ILjava/lang/String;)I", Java_com_quillmorph_ai_SymbolList_nativeGet__ILjava_lang_String_2),
};

}  // namespace

NativeTable ai_SymbolList_natives() { return QM_NATIVE_TABLE(kMethods); }
