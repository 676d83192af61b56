// Natives of com.quillmorph.ai.Annotator: annotators of this plug-in, which the host asks to draw
// over a document view and tells when their annotations become invalid. Java holds each
// annotator's handle as an int.
#include <memory>

#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

namespace {

// A drawer onto the host's port covers every area an annotation can reach.
constexpr DialogRect kDrawerBounds = {0, 0, 10000, 10000};
constexpr int32_t kDefaultDrawerFont = 0;

AIAnnotatorHandle annotatorHandle(jint annotator) { return fromJavaHandle<AIAnnotatorHandle>(annotator); }

// Java's edges come as origin and extent: the far edges are sums, formed as 32-bit values wrap (a
// sum beyond the int range keeps its low bits) before each edge is narrowed to the host's 16 bits.
int32_t edge(int32_t origin, int32_t extent)
{
    return lowSigned16(static_cast<int32_t>(static_cast<uint32_t>(origin) + static_cast<uint32_t>(extent)));
}

jint Java_com_quillmorph_ai_Annotator_nativeCreate(JNIEnv* env, jclass, jstring name)
{
    return guardNative(env, kNeutral<jint>, [&] {
        std::unique_ptr<char[]> text(fromJavaString(env, name));
        AIAnnotatorHandle annotator = nullptr;
        sAIAnnotator->AddAnnotator(gPlugin->getPluginRef(), text.get(), &annotator);
        return toJavaHandle(annotator);
    });
}

jboolean Java_com_quillmorph_ai_Annotator_nativeSetActive(JNIEnv* env, jclass, jint annotator, jboolean active)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        return sAIAnnotator->SetAnnotatorActive(annotatorHandle(annotator), active) == kNoErr;
    });
}

void Java_com_quillmorph_ai_Annotator_nativeInvalidate(JNIEnv* env, jclass, jint annotator, jint x, jint y,
                                                       jint width, jint height)
{
    guardNative(env, [&] {
        AnnotatorRect rect = {lowSigned16(x), lowSigned16(y), edge(x, width), edge(y, height)};
        sAIAnnotator->InvalAnnotationRect(annotatorHandle(annotator), &rect);
    });
}

jobject Java_com_quillmorph_ai_Annotator_nativeGetAnnotators(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        if (!gEngine) return nullptr;
        int32_t count = 0;
        sAIAnnotator->CountAnnotators(&count);
        return listOwnObjects(env, gPlugin->getPluginRef(), count, sAIAnnotator->GetNthAnnotator,
                              sAIAnnotator->GetAnnotatorPlugin, [&](AIAnnotatorHandle annotator) {
                                  return gEngine->newObject(env, gEngine->clsAnnotator, gEngine->ctorAnnotator,
                                                            toJavaHandle(annotator));
                              });
    });
}

// The drawer is the Java side's from now on: Drawer.nativeDestroy gives it back.
jobject Java_com_quillmorph_ai_Annotator_nativeCreateDrawer(JNIEnv* env, jclass, jint port)
{
    return guardNative(env, kNeutral<jobject>, [&] {
        ADMDrawerRef drawer = sADMDrawer->Create(fromJavaHandle<AIPortRef>(port), &kDrawerBounds, kDefaultDrawerFont);
        return gEngine->newObject(env, gEngine->clsDrawer, gEngine->ctorDrawer, toJavaHandle(drawer));
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(Ljava/lang/String;)I", Java_com_quillmorph_ai_Annotator_nativeCreate),
    QM_NATIVE("nativeSetActive", "(IZ)Z", Java_com_quillmorph_ai_Annotator_nativeSetActive),
    QM_NATIVE("nativeInvalidate", "(IIIII)V", Java_com_quillmorph_ai_Annotator_nativeInvalidate),
    QM_NATIVE("nativeGetAnnotators", "()Ljava/util/ArrayList;", Java_com_quillmorph_ai_Annotator_nativeGetAnnotators),
    QM_NATIVE("nativeCreateDrawer", "(I)Lcom/quillmorph/ui/Drawer;", Java_com_quillmorph_ai_Annotator_nativeCreateDrawer),
};

}  // namespace

NativeTable ai_Annotator_natives() { return QM_NATIVE_TABLE(kMethods); }
