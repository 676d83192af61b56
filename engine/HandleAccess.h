// Reading host handles out of Java wrappers: a null wrapper reads as no handle, a wrapper whose
// object is gone fails with a message naming its kind, and, where a native asks for it, the
// wrapper's document is made current first.
#pragma once

#include <jni.h>

#include "sdk/ASTypes.h"
#include "sdk/ATESuites.h"

jint getNativeHandle(JNIEnv* env, jobject wrapper, const char* kind);
jint getDocumentObjectHandle(JNIEnv* env, jobject wrapper, bool activate, const char* kind);
AIDictionaryRef getDictionaryHandle(JNIEnv* env, jobject dictionary);
// Of a Document, or of any DocumentObject through its document.
AIDocumentHandle getDocumentHandle(JNIEnv* env, jobject wrapper, bool activate);
AIArtHandle getArtHandle(JNIEnv* env, jobject item, bool activate = false, AIDocumentHandle* document = nullptr);
AILayerHandle getLayerHandle(JNIEnv* env, jobject layer, bool activate);
// The frame's text-engine reference carries one count that the caller gives back.
TextFrameRef getTextFrameHandle(JNIEnv* env, jobject textItem, bool activate);
AIDictionaryRef getItemDictionaryHandle(JNIEnv* env, jobject item);
AIDictKey getItemDictionaryKey(JNIEnv* env, jobject item);

CharStyleRef getCharacterStyleHandle(JNIEnv* env, jobject style);
ParaStyleRef getParagraphStyleHandle(JNIEnv* env, jobject style);
AILiveEffectHandle getLiveEffectHandle(JNIEnv* env, jobject effect);
AIToolHandle getToolHandle(JNIEnv* env, jobject tool);
AIDocumentViewHandle getDocumentViewHandle(JNIEnv* env, jobject view, bool activate);
AIGradientHandle getGradientHandle(JNIEnv* env, jobject gradient, bool activate);
AIPatternHandle getPatternHandle(JNIEnv* env, jobject pattern, bool activate);
AISwatchRef getSwatchHandle(JNIEnv* env, jobject swatch, bool activate);
TextRangeRef getTextRangeHandle(JNIEnv* env, jobject range, bool activate);
StoryRef getTextStoryHandle(JNIEnv* env, jobject story, bool activate);
