// Natives of com.quillmorph.ai.Layer: the properties of the host's layer behind a layer's group art.
#include "engine/ArtSets.h"
#include "engine/ColorConversions.h"
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

// Binds each Java layer native to calls on the host's layer suite, with queryWrapped and
// changeWrapped turning the Java object into an AILayerHandle first. The boolean properties have
// no functions of their own: a row pairs a suite getter with its setter, and rowGetter and
// rowSetter make the natives from it. Colour, items and the active state need conversion or
// comparison, so they are written out. Reads ask for no activation, while writes ask for it. The
// method table ties the Java names to both kinds of native.
constexpr bool kWithoutLayers = false;

// The layer's flags are read without activation and written with it.
constexpr AccessorFamily<AILayerSuite, AILayerHandle> kLayerFlags = {&sAILayer, getLayerHandle, Activation::None,
                                                                     Activation::Activate};
// The rows are constexpr because the method table passes them to rowGetter and rowSetter as
// template arguments.
constexpr auto kVisible = kLayerFlags.row(&AILayerSuite::GetLayerVisible, &AILayerSuite::SetLayerVisible);
constexpr auto kPreview = kLayerFlags.row(&AILayerSuite::GetLayerPreview, &AILayerSuite::SetLayerPreview);
// The host knows layers as editable: a locked layer is one that is not.
constexpr auto kLocked =
    kLayerFlags.row(&AILayerSuite::GetLayerEditable, &AILayerSuite::SetLayerEditable, Sense::Opposite);
constexpr auto kPrinted = kLayerFlags.row(&AILayerSuite::GetLayerPrinted, &AILayerSuite::SetLayerPrinted);
constexpr auto kSelected = kLayerFlags.row(&AILayerSuite::GetLayerSelected, &AILayerSuite::SetLayerSelected);

jobject Java_com_quillmorph_ai_Layer_getColor(JNIEnv* env, jobject layer)
{
    return queryWrapped(env, layer, getLayerHandle, Activation::None, kNeutral<jobject>, [&](AILayerHandle handle) {
        RGB16Color rgb = {};
        HostColor color = {};
        // A nonzero result is a host error; returning here keeps the zeroed rgb from reaching Java
        // as if it were the layer's colour.
        if (sAILayer->GetLayerColor(handle, &rgb)) return kNeutral<jobject>;
        return toJavaColor(env, *colorFromRGB16(rgb, &color), kNoAlpha);
    });
}

// A colour without an RGB form (a pattern, a gradient, none) leaves the layer's colour as it was.
void Java_com_quillmorph_ai_Layer_setColor(JNIEnv* env, jobject layer, jobject color)
{
    changeWrapped(env, layer, getLayerHandle, Activation::Activate, [&](AILayerHandle handle) {
        // Starting from kind None gives the RGB test below a defined colour even if the conversion
        // writes nothing.
        HostColor hostColor = {ColorKind::None, {}};
        fromJavaColor(env, color, &hostColor);
        RGB16Color rgb = {};
        if (rgb16FromColor(hostColor, &rgb)) sAILayer->SetLayerColor(handle, rgb);
    });
}

// The layer's own art: the group art of its sublayers stays out, and so does their content.
jobject Java_com_quillmorph_ai_Layer_getItems(JNIEnv* env, jobject layer)
{
    return queryWrapped(env, layer, getLayerHandle, Activation::None, kNeutral<jobject>, [&](AILayerHandle handle) {
        OwnedArtSet artSet;
        // The set must exist before the host can fill it, so a failed make() skips LayerArtSet.
        // Either failure gives the neutral value, not an empty list.
        if (!artSet.make() || sAIArtSet->LayerArtSet(handle, artSet.get())) return kNeutral<jobject>;
        return toJavaItemList(env, artSet.get(), kWithoutLayers);
    });
}

jboolean Java_com_quillmorph_ai_Layer_isActive(JNIEnv* env, jobject layer)
{
    return queryWrapped(env, layer, getLayerHandle, Activation::None, kNeutral<jboolean>, [](AILayerHandle handle) {
        AILayerHandle current = nullptr;
        // The handles themselves are compared, and a failed query counts as not active.
        return sAILayer->GetCurrentLayer(&current) == kNoErr && current == handle;
    });
}

void Java_com_quillmorph_ai_Layer_activate(JNIEnv* env, jobject layer)
{
    changeWrapped(env, layer, getLayerHandle, Activation::Activate,
                  [](AILayerHandle handle) { sAILayer->SetCurrentLayer(handle); });
}

// The natives sit in an unnamed namespace and have no exported symbols, so the JVM can reach them
// only through this table. Name and descriptor must both match the Java declaration: "(Z)V" takes
// a boolean and returns nothing.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("isVisible", "()Z", rowGetter<kVisible>),
    QM_NATIVE("setVisible", "(Z)V", rowSetter<kVisible>),
    QM_NATIVE("getPreview", "()Z", rowGetter<kPreview>),
    QM_NATIVE("setPreview", "(Z)V", rowSetter<kPreview>),
    QM_NATIVE("setLocked", "(Z)V", rowSetter<kLocked>),
    QM_NATIVE("isPrinted", "()Z", rowGetter<kPrinted>),
    QM_NATIVE("setPrinted", "(Z)V", rowSetter<kPrinted>),
    QM_NATIVE("isSelected", "()Z", rowGetter<kSelected>),
    QM_NATIVE("setSelected", "(Z)V", rowSetter<kSelected>),
    QM_NATIVE("getColor", "()Lcom/quillmorph/ai/RGBColor;", Java_com_quillmorph_ai_Layer_getColor),
    QM_NATIVE("setColor", "(Lcom/quillmorph/ai/Color;)V", Java_com_quillmorph_ai_Layer_setColor),
    QM_NATIVE("getItems", "()Lcom/quillmorph/ai/ItemList;", Java_com_quillmorph_ai_Layer_getItems),
    QM_NATIVE("isActive", "()Z", Java_com_quillmorph_ai_Layer_isActive),
    QM_NATIVE("activate", "()V", Java_com_quillmorph_ai_Layer_activate),
};

}  // namespace

NativeTable ai_Layer_natives() { return QM_NATIVE_TABLE(kMethods); }
