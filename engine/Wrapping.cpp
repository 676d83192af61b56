/*
 * Turns host handles into Java wrappers by calling static factory methods of the Java classes
 * through gEngine. Art takes the longest path: its kind is determined unless the caller names it,
 * its handle is stamped into its dictionary, and the kind and the stamp's answer go to the Java
 * factory together. Layers take the same path through their group art. Handles cross as the
 * integers toJavaHandle makes, and for art and dictionaries a null document is replaced by
 * gWorkingDocument. The remaining operations relink an existing Java item, hand over a counted
 * text range or start the Java side's commit.
 */
#include "engine/Wrapping.h"

#include <memory>

#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Item.h"

namespace {

constexpr int16_t kNoTextFrame = -1;

// Item.wrapHandle picks the wrapper's class by these.
static_assert(kGroupArt == com_quillmorph_ai_Item_GROUP);
// The kinds cross to Java as bare numbers, so a constant changed on one side alone has to stop the
// build here; at run time it would just select another class.
static_assert(kPathArt == com_quillmorph_ai_Item_PATH);
static_assert(kCompoundPathArt == com_quillmorph_ai_Item_COMPOUND_PATH);
static_assert(kPlacedArt == com_quillmorph_ai_Item_PLACED);
static_assert(kRasterArt == com_quillmorph_ai_Item_RASTER);
static_assert(kTextFrameArt == com_quillmorph_ai_Item_TEXT_FRAME);
static_assert(kSymbolArt == com_quillmorph_ai_Item_SYMBOL);
static_assert(kLayerArtType == com_quillmorph_ai_Item_LAYER);
static_assert(kTracingArtType == com_quillmorph_ai_Item_TRACING);
static_assert(kPointTextFrame == com_quillmorph_ai_Item_POINT_TEXT);
static_assert(kAreaTextFrame == com_quillmorph_ai_Item_AREA_TEXT);
static_assert(kPathTextFrame == com_quillmorph_ai_Item_PATH_TEXT);
static_assert(kNoTextFrame == com_quillmorph_ai_Item_NO_TEXT_FRAME);

// The pair the Java factory is told. textFrameKind stays kNoTextFrame unless type is
// kTextFrameArt.
struct ArtKind {
    int16_t type;
    int16_t textFrameKind;
};

// Asks the host for the type and then refines it, because layers and tracings have no art type of
// their own in the host. Failure is thrown as a pointer, so a handler has to catch a pointer type.
ArtKind determineArtKind(AIArtHandle art)
{
    int16_t type = -1;
    ASBoolean isLayerGroup = false;
    if (sAIArt->GetArtType(art, &type) || sAIArt->IsArtLayerGroup(art, &isLayerGroup))
        throw new StringException("Cannot determine the item's type");
    ArtKind kind = {type, kNoTextFrame};
    // The layer test comes first and overrides whatever type the host gave: art that is a layer's
    // group leaves here as 100, not as kGroupArt.
    if (isLayerGroup) {
        kind.type = kLayerArtType;
    } else if (type == kTextFrameArt) {
        sAITextFrame->GetType(art, &kind.textFrameKind);
    } else if (type == kPluginArt && sAITracing->IsTracing(art)) {
        kind.type = kTracingArtType;
    }
    return kind;
}

AIDocumentHandle orWorkingDocument(AIDocumentHandle document) { return document ? document : gWorkingDocument; }

}  // namespace

bool stampArtHandle(AIArtHandle art)
{
    AIDictionaryRef dictionary = nullptr;
    if (sAIArt->GetDictionary(art, &dictionary)) return false;
    // Has to be read before the entry is set on the next line; afterwards the key would be known
    // for new art too, and the answer would be true each time.
    bool wrapped = sAIDictionary->IsKnown(dictionary, gEngine->artHandleKey);
    sAIDictionary->SetIntegerEntry(dictionary, gEngine->artHandleKey, toJavaHandle(art));
    // Gives back the count that GetDictionary handed out; the entry stays with the art.
    sAIDictionary->Release(dictionary);
    return wrapped;
}

int16_t queryArtType(AIArtHandle art)
{
    int16_t type = -1;
    sAIArt->GetArtType(art, &type);
    return type;
}

jobject wrapArtHandle(JNIEnv* env, AIArtHandle art, AIDocumentHandle document, bool created, int16_t type)
{
    if (!art) return nullptr;
    // A type passed in skips the host queries and also fixes the frame kind at kNoTextFrame, so
    // only -1 yields the kind of a text frame.
    ArtKind kind = type == -1 ? determineArtKind(art) : ArtKind{type, kNoTextFrame};
    bool wrapped = stampArtHandle(art);
    return gEngine->callStaticObjectMethod(env, gEngine->clsItem, gEngine->midItemWrapHandle, toJavaHandle(art),
                                           static_cast<jint>(kind.type), static_cast<jint>(kind.textFrameKind),
                                           toJavaHandle(orWorkingDocument(document)), static_cast<jboolean>(wrapped),
                                           static_cast<jboolean>(created));
}

jobject wrapLayerHandle(JNIEnv* env, AILayerHandle layer, AIDocumentHandle document)
{
    AIArtHandle groupArt = nullptr;
    // The layer's first art is its group. Passing kLayerArtType on spares wrapArtHandle from
    // determining what is already known here.
    if (sAIArt->GetFirstArtOfLayer(layer, &groupArt)) throw new StringException("Cannot get layer art");
    return wrapArtHandle(env, groupArt, document, false, kLayerArtType);
}

jobject wrapDocumentHandle(JNIEnv* env, AIDocumentHandle document)
{
    return gEngine->callStaticObjectMethod(env, gEngine->clsDocument, gEngine->midDocumentWrapHandle,
                                           toJavaHandle(document));
}

jobject wrapDictionaryHandle(JNIEnv* env, AIDictionaryRef dictionary, AIDocumentHandle document)
{
    return gEngine->callStaticObjectMethod(env, gEngine->clsDictionary, gEngine->midDictionaryWrapHandle,
                                           toJavaHandle(dictionary), toJavaHandle(orWorkingDocument(document)));
}

jobject wrapMenuItemHandle(JNIEnv* env, AIMenuItemHandle item)
{
    const char* itemName = nullptr;
    AIMenuGroup group = nullptr;
    const char* groupName = nullptr;
    // The order matters: the group is read by the second call and its name is asked for by the
    // third, and the first error ends the chain before any Java string is made.
    if (sAIMenu->GetMenuItemName(item, &itemName) || sAIMenu->GetMenuItemMenuGroup(item, &group) ||
        sAIMenu->GetMenuGroupName(group, &groupName))
        return nullptr;
    jstring itemText = toJavaString(env, itemName);
    jstring groupText = toJavaString(env, groupName);
    jobject wrapper = gEngine->callStaticObjectMethod(env, gEngine->clsMenuItem, gEngine->midMenuItemWrapHandle,
                                                      toJavaHandle(item), itemText, toJavaHandle(group), groupText);
    // Local references otherwise last until the native method returns, so wrapping a long list of
    // menu items in one call would pile up two strings per item.
    env->DeleteLocalRef(itemText);
    env->DeleteLocalRef(groupText);
    return wrapper;
}

jobject getIfWrapped(JNIEnv* env, AIArtHandle art)
{
    return gEngine->callStaticObjectMethod(env, gEngine->clsItem, gEngine->midItemGetIfWrapped, toJavaHandle(art));
}

void changeArtHandle(JNIEnv* env, jobject item, AIArtHandle art, AIDocumentHandle document, bool flag)
{
    // The document goes over as given, without the fallback to gWorkingDocument that wrapArtHandle
    // applies.
    gEngine->callVoidMethod(env, item, gEngine->midItemChangeHandle, toJavaHandle(art), toJavaHandle(document),
                            static_cast<jboolean>(flag));
}

void setItemDictionary(JNIEnv* env, jobject item, AIDictionaryRef dictionary, AIDictKey key)
{
    AIDictionaryRef previous =
        fromJavaHandle<AIDictionaryRef>(gEngine->getIntField(env, item, gEngine->fidItemDictionaryHandle));
    // The new count is taken first: the item may be linked again to the dictionary it holds.
    if (dictionary) sAIDictionary->AddRef(dictionary);
    // With a dictionary relinked to itself at count 1, the count goes to 2 and back to 1;
    // releasing first would take it through 0. A null dictionary only drops the old link.
    if (previous) sAIDictionary->Release(previous);
    gEngine->setIntField(env, item, gEngine->fidItemDictionaryHandle, toJavaHandle(dictionary));
    gEngine->setIntField(env, item, gEngine->fidItemDictionaryKey, toJavaHandle(key));
}

jobject toJavaTextRange(JNIEnv* env, TextRangeRef range)
{
    sATETextRange->AddRef(range);
    return gEngine->newObject(env, gEngine->clsTextRange, gEngine->ctorTextRange, toJavaHandle(range),
                              toJavaHandle(gWorkingDocument));
}

void commitChanges(JNIEnv* env)
{
    gEngine->callStaticVoidMethod(env, gEngine->clsCommitManager, gEngine->midCommitManagerCommit, nullptr);
}
