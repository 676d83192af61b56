/*
 * Reads the int field in which a Java wrapper keeps its host handle and turns the value back into
 * a typed handle. getNativeHandle does the read and refuses a zero; getDocumentObjectHandle adds
 * the optional switch to the wrapper's document, and most typed getters are one call into one of
 * these two. Art takes a longer path through getArtHandle, which also asks Java whether the item
 * is still valid, and layers and text frames start from that art handle. The field and method ids
 * come from gEngine, which must be set before the first call. Failures are thrown as pointers, so
 * handlers catch by pointer.
 */
#include "engine/HandleAccess.h"

#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/TextReflow.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

// The kind passed by the getter fills the placeholder: "text range" gives "The text range is no
// longer valid."
constexpr char kNoLongerValid[] = "The %s is no longer valid. Use isValid() checks to avoid this error.";
constexpr char kItemNoLongerValid[] =
    "The item is no longer valid, either due to deletion or undoing. Use isValid() checks to avoid this error.";

// The document field of a wrapper that lives in a document (a local reference, maybe null).
jobject documentOf(JNIEnv* env, jobject wrapper)
{
    return gEngine->getObjectField(env, wrapper, gEngine->fidDocumentObjectDocument);
}

// Handle appears only in the return type, so it cannot be deduced and each getter names it.
template <class Handle>
Handle documentObjectHandle(JNIEnv* env, jobject wrapper, Activation activation, const char* kind)
{
    return fromJavaHandle<Handle>(getDocumentObjectHandle(env, wrapper, activation, kind));
}

template <class Handle>
Handle nativeHandle(JNIEnv* env, jobject wrapper, const char* kind)
{
    return fromJavaHandle<Handle>(getNativeHandle(env, wrapper, kind));
}

}  // namespace

// A result of 0 can only mean a null wrapper, because a wrapper whose field holds 0 throws.
jint getNativeHandle(JNIEnv* env, jobject wrapper, const char* kind)
{
    if (!wrapper) return 0;
    jint handle = gEngine->getIntField(env, wrapper, gEngine->fidNativeObjectHandle);
    if (!handle) throw new StringException(kNoLongerValid, kind);
    return handle;
}

// The handle is read before the document is touched, so a wrapper whose object is gone throws
// without causing a document switch. A null wrapper gives 0 and skips the switch.
jint getDocumentObjectHandle(JNIEnv* env, jobject wrapper, Activation activation, const char* kind)
{
    jint handle = getNativeHandle(env, wrapper, kind);
    if (activation == Activation::Activate && handle) getDocumentHandle(env, wrapper, Activation::Activate);
    return handle;
}

// Dictionaries keep their handle in a field of their own, so this repeats the null and zero checks
// of getNativeHandle on that field.
AIDictionaryRef getDictionaryHandle(JNIEnv* env, jobject dictionary)
{
    if (!dictionary) return nullptr;
    jint handle = gEngine->getIntField(env, dictionary, gEngine->fidDictionaryHandle);
    if (!handle) throw new StringException("The dictionary is no longer valid. Use isValid() checks to avoid this error.");
    return fromJavaHandle<AIDictionaryRef>(handle);
}

// A DocumentObject is followed to its document field; any other wrapper is taken to be the
// Document itself. A null document field gives a null handle, which makeDocumentCurrent ignores.
AIDocumentHandle getDocumentHandle(JNIEnv* env, jobject wrapper, Activation activation)
{
    if (!wrapper) return nullptr;
    jobject document = wrapper;
    bool inDocument = env->IsInstanceOf(wrapper, gEngine->clsDocumentObject);
    if (inDocument) document = documentOf(env, wrapper);
    AIDocumentHandle handle = fromJavaHandle<AIDocumentHandle>(getNativeHandle(env, document, "document"));
    if (inDocument && document) env->DeleteLocalRef(document);
    if (activation == Activation::Activate) makeDocumentCurrent(handle);
    return handle;
}

AIArtHandle getArtHandle(JNIEnv* env, jobject item, Activation activation)
{
    return getArtHandle(env, item, activation, nullptr);
}

// The steps run from the item to its document: stored handle, validity, then document and
// activation. A failed check therefore leaves the current document as it was.
AIArtHandle getArtHandle(JNIEnv* env, jobject item, Activation activation, AIDocumentHandle* documentOut)
{
    if (!item) return nullptr;
    AIArtHandle art = nativeHandle<AIArtHandle>(env, item, "art");
    // A non-zero handle is not proof enough, since deleting or undoing can remove the art while
    // the wrapper still holds its number.
    if (!gEngine->callBooleanMethod(env, item, gEngine->midItemIsValid)) throw new StringException(kItemNoLongerValid);
    bool activate = activation == Activation::Activate;
    // With no switch wanted and no document asked for, the document field is not read at all.
    if (!activate && !documentOut) return art;
    jobject document = documentOf(env, item);
    if (!document) return art;
    // The field is read directly because getNativeHandle would throw on 0, while an item whose
    // document is gone must still give its art handle.
    auto handle = fromJavaHandle<AIDocumentHandle>(gEngine->getIntField(env, document, gEngine->fidNativeObjectHandle));
    env->DeleteLocalRef(document);
    if (documentOut) *documentOut = handle;
    // An item whose document is gone has nothing to activate.
    if (activate && handle) {
        makeDocumentCurrent(handle);
        // Only an activating read of a text frame suspends reflow, and it does so after the item's
        // document has become current.
        if (queryArtType(art) == kTextFrameArt) suspendTextReflow(handle);
    }
    return art;
}

// A host error here reads as null, whereas an invalid layer wrapper still throws from
// getArtHandle.
AILayerHandle getLayerHandle(JNIEnv* env, jobject layer, Activation activation)
{
    AIArtHandle art = getArtHandle(env, layer, activation);
    AILayerHandle handle = nullptr;
    if (sAIArt->GetLayerOfArt(art, &handle)) return nullptr;
    return handle;
}

TextFrameRef getTextFrameHandle(JNIEnv* env, jobject textItem, Activation activation)
{
    AIArtHandle art = getArtHandle(env, textItem, activation);
    TextFrameRef frame = nullptr;
    if (sAITextFrame->GetATETextFrame(art, &frame)) return nullptr;
    return frame;
}

// Unlike getDictionaryHandle, a stored 0 is an ordinary answer here and comes back as null without
// an exception.
AIDictionaryRef getItemDictionaryHandle(JNIEnv* env, jobject item)
{
    if (!item) return nullptr;
    return fromJavaHandle<AIDictionaryRef>(gEngine->getIntField(env, item, gEngine->fidItemDictionaryHandle));
}

AIDictKey getItemDictionaryKey(JNIEnv* env, jobject item)
{
    if (!item) return nullptr;
    return fromJavaHandle<AIDictKey>(gEngine->getIntField(env, item, gEngine->fidItemDictionaryKey));
}

// Styles take no Activation, so reading one leaves the current document alone; a caller that needs
// the document switches to it separately.
CharStyleRef getCharacterStyleHandle(JNIEnv* env, jobject style)
{
    return nativeHandle<CharStyleRef>(env, style, "character style");
}

ParaStyleRef getParagraphStyleHandle(JNIEnv* env, jobject style)
{
    return nativeHandle<ParaStyleRef>(env, style, "paragraph style");
}

AILiveEffectHandle getLiveEffectHandle(JNIEnv* env, jobject effect)
{
    return nativeHandle<AILiveEffectHandle>(env, effect, "effect");
}

AIToolHandle getToolHandle(JNIEnv* env, jobject tool) { return nativeHandle<AIToolHandle>(env, tool, "tool"); }

// This getter and those below differ only in handle type and in the kind named in the failure
// message.
AIDocumentViewHandle getDocumentViewHandle(JNIEnv* env, jobject view, Activation activation)
{
    return documentObjectHandle<AIDocumentViewHandle>(env, view, activation, "view");
}

AIGradientHandle getGradientHandle(JNIEnv* env, jobject gradient, Activation activation)
{
    return documentObjectHandle<AIGradientHandle>(env, gradient, activation, "gradient");
}

AIPatternHandle getPatternHandle(JNIEnv* env, jobject pattern, Activation activation)
{
    return documentObjectHandle<AIPatternHandle>(env, pattern, activation, "pattern");
}

AISwatchRef getSwatchHandle(JNIEnv* env, jobject swatch, Activation activation)
{
    return documentObjectHandle<AISwatchRef>(env, swatch, activation, "swatch");
}

TextRangeRef getTextRangeHandle(JNIEnv* env, jobject range, Activation activation)
{
    return documentObjectHandle<TextRangeRef>(env, range, activation, "text range");
}

StoryRef getTextStoryHandle(JNIEnv* env, jobject story, Activation activation)
{
    return documentObjectHandle<StoryRef>(env, story, activation, "text story");
}
