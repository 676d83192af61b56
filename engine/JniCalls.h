// Handing Java objects to Java containers, on top of the engine's JNI call layer: each takes over
// the element's local reference and deletes it however the call ends, so that a loop that fills a
// container never piles up local references.
#pragma once

#include <jni.h>

// Appends the element to a java.util.Collection, or to an ItemList through its own add (the
// throwing form).
void appendToJavaList(JNIEnv* env, jobject list, jobject element);
// Stores the element at the index of the object array; a Java exception the store leaves pending
// is thrown as a JThrowableException.
void storeInJavaArray(JNIEnv* env, jobjectArray array, jsize index, jobject element);
