// Natives of com.quillmorph.ai.Layer: the properties of the host's layer behind a layer's group art.
#include "engine/ArtSets.h"
#include "engine/ColorConversions.h"
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Color.h"

namespace {

constexpr bool kActivate = true;
constexpr bool kNoActivation = false;
constexpr float kNoAlpha = -1;
static_assert(kNoAlpha == com_quillmorph_ai_Color_NO_ALPHA);
constexpr bool kWithoutLayers = false;

using FlagGetter = ASErr (*AILayerSuite::*)(AILayerHandle, ASBoolean*);
using FlagSetter = ASErr (*AILayerSuite::*)(AILayerHandle, ASBoolean);

// A flag of the layer, read without activation; false when the host cannot tell.
jboolean layerFlag(JNIEnv* env, jobject layer, FlagGetter getter)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        ASBoolean value = false;
        if ((sAILayer->*getter)(getLayerHandle(env, layer, kNoActivation), &value)) return false;
        return value != 0;
    });
}

// Sets a flag of the layer, read with activation; the host's answer is not tested.
void setLayerFlag(JNIEnv* env, jobject layer, FlagSetter setter, bool value)
{
    guardNative(env, [&] { (sAILayer->*setter)(getLayerHandle(env, layer, kActivate), value); });
}

jboolean Java_com_quillmorph_ai_Layer_isVisible(JNIEnv* env, jobject layer)
{
    return layerFlag(env, layer, &AILayerSuite::GetLayerVisible);
}

void Java_com_quillmorph_ai_Layer_setVisible(JNIEnv* env, jobject layer, jboolean visible)
{
    setLayerFlag(env, layer, &AILayerSuite::SetLayerVisible, visible);
}

jboolean Java_com_quillmorph_ai_Layer_getPreview(JNIEnv* env, jobject layer)
{
    return layerFlag(env, layer, &AILayerSuite::GetLayerPreview);
}

void Java_com_quillmorph_ai_Layer_setPreview(JNIEnv* env, jobject layer, jboolean preview)
{
    setLayerFlag(env, layer, &AILayerSuite::SetLayerPreview, preview);
}

// The host knows layers as editable: a locked layer is one that is not.
void Java_com_quillmorph_ai_Layer_setLocked(JNIEnv* env, jobject layer, jboolean locked)
{
    setLayerFlag(env, layer, &AILayerSuite::SetLayerEditable, !locked);
}

jboolean Java_com_quillmorph_ai_Layer_isPrinted(JNIEnv* env, jobject layer)
{
    return layerFlag(env, layer, &AILayerSuite::GetLayerPrinted);
}

void Java_com_quillmorph_ai_Layer_setPrinted(JNIEnv* env, jobject layer, jboolean printed)
{
    setLayerFlag(env, layer, &AILayerSuite::SetLayerPrinted, printed);
}

jboolean Java_com_quillmorph_ai_Layer_isSelected(JNIEnv* env, jobject layer)
{
    return layerFlag(env, layer, &AILayerSuite::GetLayerSelected);
}

void Java_com_quillmorph_ai_Layer_setSelected(JNIEnv* env, jobject layer, jboolean selected)
{
    setLayerFlag(env, layer, &AILayerSuite::SetLayerSelected, selected);
}

jobject Java_com_quillmorph_ai_Layer_getColor(JNIEnv* env, jobject layer)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        RGB16Color rgb = {};
        if (sAILayer->GetLayerColor(getLayerHandle(env, layer, kNoActivation), &rgb)) return nullptr;
        HostColor color = {};
        return toJavaColor(env, *colorFromRGB16(rgb, &color), kNoAlpha);
    });
}

// A colour without an RGB form (a pattern, a gradient, none) leaves the layer's colour as it was.
void Java_com_quillmorph_ai_Layer_setColor(JNIEnv* env, jobject layer, jobject color)
{
    guardNative(env, [&] {
        AILayerHandle handle = getLayerHandle(env, layer, kActivate);
        HostColor hostColor = {ColorKind::None, {}};
        fromJavaColor(env, color, &hostColor);
        RGB16Color rgb = {};
        if (rgb16FromColor(hostColor, &rgb)) sAILayer->SetLayerColor(handle, rgb);
    });
}

// The layer's own art: the group art of its sublayers stays out, and so does their content.
jobject Java_com_quillmorph_ai_Layer_getItems(JNIEnv* env, jobject layer)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        AILayerHandle handle = getLayerHandle(env, layer, kNoActivation);
        OwnedArtSet artSet;
        if (!artSet.make() || sAIArtSet->LayerArtSet(handle, artSet.get())) return nullptr;
        return toJavaItemList(env, artSet.get(), kWithoutLayers);
    });
}

jboolean Java_com_quillmorph_ai_Layer_isActive(JNIEnv* env, jobject layer)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        AILayerHandle handle = getLayerHandle(env, layer, kNoActivation);
        AILayerHandle current = nullptr;
        return sAILayer->GetCurrentLayer(&current) == kNoErr && current == handle;
    });
}

void Java_com_quillmorph_ai_Layer_activate(JNIEnv* env, jobject layer)
{
    guardNative(env, [&] { sAILayer->SetCurrentLayer(getLayerHandle(env, layer, kActivate)); });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("isVisible", "()Z", Java_com_quillmorph_ai_Layer_isVisible),
    QM_NATIVE("setVisible", "(Z)V", Java_com_quillmorph_ai_Layer_setVisible),
    QM_NATIVE("getPreview", "()Z", Java_com_quillmorph_ai_Layer_getPreview),
    QM_NATIVE("setPreview", "(Z)V", Java_com_quillmorph_ai_Layer_setPreview),
    QM_NATIVE("setLocked", "(Z)V", Java_com_quillmorph_ai_Layer_setLocked),
    QM_NATIVE("isPrinted", "()Z", Java_com_quillmorph_ai_Layer_isPrinted),
    QM_NATIVE("setPrinted", "(Z)V", Java_com_quillmorph_ai_Layer_setPrinted),
    QM_NATIVE("isSelected", "()Z", Java_com_quillmorph_ai_Layer_isSelected),
    QM_NATIVE("setSelected", "(Z)V", Java_com_quillmorph_ai_Layer_setSelected),
    QM_NATIVE("getColor", "()Lcom/quillmorph/ai/RGBColor;", Java_com_quillmorph_ai_Layer_getColor),
    QM_NATIVE("setColor", "(Lcom/quillmorph/ai/Color;)V", Java_com_quillmorph_ai_Layer_setColor),
    QM_NATIVE("getItems", "()Lcom/quillmorph/ai/ItemList;", Java_com_quillmorph_ai_Layer_getItems),
    QM_NATIVE("isActive", "()Z", Java_com_quillmorph_ai_Layer_isActive),
    QM_NATIVE("activate", "()V", Java_com_quillmorph_ai_Layer_activate),
};

}  // namespace

NativeTable ai_Layer_natives() { return QM_NATIVE_TABLE(kMethods); }
