// Natives of com.quillmorph.ai.SwatchList: the swatches of a document's swatches palette. The host
// takes the document itself, so it is not made current.
#include "ai/SwatchList.h"

#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

// Finds the swatches of a document by count, position or name and gives them to Java as integer
// handles. Each native hands its document number to queryOfDocument and, inside the callback, gets
// the list from getSwatchList before it asks the suite anything. No list reference outlives a
// call, and a null list ends in the neutral value without a further suite call.
AISwatchListRef getSwatchList(AIDocumentHandle document)
{
    AISwatchListRef list = nullptr;
    // The error code decides, not the pointer: whatever a failed call may have left in list is
    // dropped and callers see null.
    return sAISwatchList->GetSwatchList(document, &list) == kNoErr ? list : nullptr;
}

namespace {

jint Java_com_quillmorph_ai_SwatchList_nativeSize(JNIEnv* env, jclass, jint document)
{
    return queryOfDocument(env, document, kNeutral<jint>, [](AIDocumentHandle handle) {
        AISwatchListRef list = getSwatchList(handle);
        return list ? sAISwatchList->CountSwatches(list) : kNeutral<jint>;
    });
}

jint Java_com_quillmorph_ai_SwatchList_nativeGet__II(JNIEnv* env, jclass, jint document, jint index)
{
    return queryOfDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle handle) {
        AISwatchListRef list = getSwatchList(handle);
        // The index goes to the host as Java gave it, with no range check or shift here.
        return list ? toJavaHandle(sAISwatchList->GetNthSwatch(list, index)) : kNeutral<jint>;
    });
}

jint Java_com_quillmorph_ai_SwatchList_nativeGet__ILjava_lang_String_2(JNIEnv* env, jclass, jint document,
                                                                       jstring name)
{
    return queryOfDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle handle) {
        AISwatchListRef list = getSwatchList(handle);
        if (!list) return kNeutral<jint>;
        // The converted name is a temporary that lives until the end of this full expression, so
        // its host string stays usable throughout the lookup.
        return toJavaHandle(sAISwatchList->GetSwatchByName(list, fromJavaUnicodeString(env, name).hostString()));
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeSize", "(I)I", Java_com_quillmorph_ai_SwatchList_nativeSize),
    QM_NATIVE("nativeGet", "(II)I", Java_com_quillmorph_ai_SwatchList_nativeGet__II),
    QM_NATIVE("nativeGet", "(ILjava/lang/String;)I", Java_com_quillmorph_ai_SwatchList_nativeGet__ILjava_lang_String_2),
};

}  // namespace

NativeTable ai_SwatchList_natives() { return QM_NATIVE_TABLE(kMethods); }
