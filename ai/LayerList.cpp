// Natives of com.quillmorph.ai.LayerList: the top-level layers of a document, which each native
// makes current first.
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

// The layer a query of the document found, wrapped; null when it found none.
jobject toJavaFoundLayer(JNIEnv* env, AILayerHandle layer, AIDocumentHandle document)
{
    // Both nativeGet variants rely on this test alone to notice a miss, so they must start their
    // handle as null.
    return layer ? wrapLayerHandle(env, layer, document) : kNeutral<jobject>;
}

jint Java_com_quillmorph_ai_LayerList_nativeSize(JNIEnv* env, jclass, jint document)
{
    return queryInDocument(env, document, kNeutral<jint>, [](AIDocumentHandle) {
        int32_t count = 0;
        // A nonzero result is a host error, which Java sees as a size of 0, the same as an empty
        // list.
        return sAILayer->CountLayers(&count) ? 0 : count;
    });
}

jobject Java_com_quillmorph_ai_LayerList_nativeGet__II(JNIEnv* env, jclass, jint document, jint index)
{
    return queryInDocument(env, document, kNeutral<jobject>, [&](AIDocumentHandle handle) {
        AILayerHandle layer = nullptr;
        // The index goes to the host unchanged. If the host writes no handle for it, layer stays
        // null and Java gets null.
        sAILayer->GetNthLayer(index, &layer);
        return toJavaFoundLayer(env, layer, handle);
    });
}

jobject Java_com_quillmorph_ai_LayerList_nativeGet__ILjava_lang_String_2(JNIEnv* env, jclass, jint document,
                                                                          jstring name)
{
    return queryInDocument(env, document, kNeutral<jobject>, [&](AIDocumentHandle handle) {
        // The converted title is a named local so that the string passed to the host lives through
        // the lookup.
        HostUnicodeString title = fromJavaUnicodeString(env, name);
        AILayerHandle layer = nullptr;
        sAILayer->GetLayerByTitle(&layer, title.hostString());
        return toJavaFoundLayer(env, layer, handle);
    });
}

// Both nativeGet entries share one Java name, so the descriptor alone picks the overload: "(II)"
// looks up by index and "(ILjava/lang/String;)" by title.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeSize", "(I)I", Java_com_quillmorph_ai_LayerList_nativeSize),
    QM_NATIVE("nativeGet", "(II)Lcom/quillmorph/ai/Layer;", Java_com_quillmorph_ai_LayerList_nativeGet__II),
    QM_NATIVE("nativeGet", "(ILjava/lang/String;)Lcom/quillmorph/ai/Layer;",
              Java_com_quillmorph_ai_LayerList_nativeGet__ILjava_lang_String_2),
};

}  // namespace

NativeTable ai_LayerList_natives() { return QM_NATIVE_TABLE(kMethods); }
