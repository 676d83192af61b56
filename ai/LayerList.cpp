// Natives of com.quillmorph.ai.LayerList: the top-level layers of a document, which each native
// makes current first.
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

// The layer a query of the current document found, wrapped; null when it found none.
template <class Query>
jobject findLayer(JNIEnv* env, jint document, Query query)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        AIDocumentHandle handle = fromJavaHandle<AIDocumentHandle>(document);
        activateDocument(handle);
        AILayerHandle layer = nullptr;
        query(&layer);
        return layer ? wrapLayerHandle(env, layer, handle) : nullptr;
    });
}

jint Java_com_quillmorph_ai_LayerList_nativeSize(JNIEnv* env, jclass, jint document)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activateDocument(fromJavaHandle<AIDocumentHandle>(document));
        int32_t count = 0;
        return sAILayer->CountLayers(&count) ? 0 : count;
    });
}

jobject Java_com_quillmorph_ai_LayerList_nativeGet__II(JNIEnv* env, jclass, jint document, jint index)
{
    return findLayer(env, document, [index](AILayerHandle* layer) { sAILayer->GetNthLayer(index, layer); });
}

jobject Java_com_quillmorph_ai_LayerList_nativeGet__ILjava_lang_String_2(JNIEnv* env, jclass, jint document,
                                                                          jstring name)
{
    return findLayer(env, document, [env, name](AILayerHandle* layer) {
        HostUnicodeString title = fromJavaUnicodeString(env, name);
        sAILayer->GetLayerByTitle(layer, title.hostString());
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeSize", "(I)I", Java_com_quillmorph_ai_LayerList_nativeSize),
    QM_NATIVE("nativeGet", "(II)Lcom/quillmorph/ai/Layer;", Java_com_quillmorph_ai_LayerList_nativeGet__II),
    QM_NATIVE("nativeGet", "(ILjava/lang/String;)Lcom/quillmorph/ai/Layer;",
              Java_com_quillmorph_ai_LayerList_nativeGet__ILjava_lang_String_2),
};

}  // namespace

NativeTable ai_LayerList_natives() { return QM_NATIVE_TABLE(kMethods); }
