// Reading host handles out of Java wrappers: a null wrapper reads as no handle, a wrapper whose
// object is gone fails with a message naming its kind, and, where a native asks for it, the
// wrapper's document is made current first.
#pragma once

#include <jni.h>

#include "sdk/ASTypes.h"
#include "sdk/ATESuites.h"

// Whether reading a wrapper's handle first makes the wrapper's document current. There is no
// default: every native says which, as it needs the document current or not (the host's
// document-less suites and changes to the artwork act on the current document).
enum class Activation {
    None,
    Activate,
};

jint getNativeHandle(JNIEnv* env, jobject wrapper, const char* kind);
jint getDocumentObjectHandle(JNIEnv* env, jobject wrapper, Activation activation, const char* kind);
AIDictionaryRef getDictionaryHandle(JNIEnv* env, jobject dictionary);
// Of a Document, or of any DocumentObject through its document.
AIDocumentHandle getDocumentHandle(JNIEnv* env, jobject wrapper, Activation activation);
AIArtHandle getArtHandle(JNIEnv* env, jobject item, Activation activation);
// Also answers the item's document (0 when the item has none).
AIArtHandle getArtHandle(JNIEnv* env, jobject item, Activation activation, AIDocumentHandle* document);
AILayerHandle getLayerHandle(JNIEnv* env, jobject layer, Activation activation);
// The frame's text-engine reference carries one count that the caller gives back.
TextFrameRef getTextFrameHandle(JNIEnv* env, jobject textItem, Activation activation);
AIDictionaryRef getItemDictionaryHandle(JNIEnv* env, jobject item);
AIDictKey getItemDictionaryKey(JNIEnv* env, jobject item);

CharStyleRef getCharacterStyleHandle(JNIEnv* env, jobject style);
ParaStyleRef getParagraphStyleHandle(JNIEnv* env, jobject style);
AILiveEffectHandle getLiveEffectHandle(JNIEnv* env, jobject effect);
AIToolHandle getToolHandle(JNIEnv* env, jobject tool);
AIDocumentViewHandle getDocumentViewHandle(JNIEnv* env, jobject view, Activation activation);
AIGradientHandle getGradientHandle(JNIEnv* env, jobject gradient, Activation activation);
AIPatternHandle getPatternHandle(JNIEnv* env, jobject pattern, Activation activation);
AISwatchRef getSwatchHandle(JNIEnv* env, jobject swatch, Activation activation);
TextRangeRef getTextRangeHandle(JNIEnv* env, jobject range, Activation activation);
StoryRef getTextStoryHandle(JNIEnv* env, jobject story, Activation activation);
