// Handing host objects to Java: the Java side's factories build the wrappers; these operations
// prepare what the factories are told, above all the art type and the art-handle stamp by which
// the system knows art it has wrapped before.
#pragma once

#include <jni.h>

#include "sdk/ASTypes.h"
#include "sdk/ATESuites.h"

// Stamps the art with its own handle, as every art object the system wraps or creates carries it;
// answers whether the stamp was there already. Art without a dictionary is left unstamped.
bool stampArtHandle(AIArtHandle art);
// The host's art type; -1 when the host does not answer.
int16_t queryArtType(AIArtHandle art);
// Type -1 determines the type; document 0 stands for the working document.
jobject wrapArtHandle(JNIEnv* env, AIArtHandle art, AIDocumentHandle document = nullptr, bool created = false,
                      int16_t type = -1);
jobject wrapLayerHandle(JNIEnv* env, AILayerHandle layer, AIDocumentHandle document);
jobject wrapDocumentHandle(JNIEnv* env, AIDocumentHandle document);
jobject wrapDictionaryHandle(JNIEnv* env, AIDictionaryRef dictionary, AIDocumentHandle document = nullptr);
// Null when the item's or its group's name or group cannot be read.
jobject wrapMenuItemHandle(JNIEnv* env, AIMenuItemHandle item);
jobject getIfWrapped(JNIEnv* env, AIArtHandle art);
void changeArtHandle(JNIEnv* env, jobject item, AIArtHandle art, AIDocumentHandle document, bool flag);
// Links the item to the dictionary it lives in; the item holds one count of it.
void setItemDictionary(JNIEnv* env, jobject item, AIDictionaryRef dictionary, AIDictKey key);
// The new Java range owns one count of the range.
jobject toJavaTextRange(JNIEnv* env, TextRangeRef range);
// Has the Java side write its pending changes to the host.
void commitChanges(JNIEnv* env);

// Art types the system gives Java beyond the host's own.
constexpr int16_t kLayerArtType = 100;
constexpr int16_t kTracingArtType = 101;
