// The link between dialog-manager objects and their Java wrappers, both ways: a wrapper holds the
// object's reference in an int field, and the object holds a global reference to its wrapper as
// its user data.
#pragma once

#include <jni.h>

#include "sdk/ASTypes.h"

jint getUIObjectHandle(JNIEnv* env, jobject wrapper, const char* kind);
jint getUIListHandle(JNIEnv* env, jobject wrapper, const char* kind);

ADMDialogRef getDialogHandle(JNIEnv* env, jobject dialog);
ADMItemRef getItemHandle(JNIEnv* env, jobject item);
ADMTrackerRef getTrackerHandle(JNIEnv* env, jobject tracker);
ADMDrawerRef getDrawerHandle(JNIEnv* env, jobject drawer);
ADMImageRef getImageHandle(JNIEnv* env, jobject image);
ADMEntryRef getListEntryHandle(JNIEnv* env, jobject entry);
ADMListEntryRef getHierarchyListEntryHandle(JNIEnv* env, jobject entry);
AIMenuItemHandle getMenuItemHandle(JNIEnv* env, jobject item);
AIMenuGroup getMenuGroupHandle(JNIEnv* env, jobject group);
ADMListRef getListHandle(JNIEnv* env, jobject list);
ADMHierarchyListRef getHierarchyListHandle(JNIEnv* env, jobject list);

// The wrapper a dialog-manager object is linked to: the global reference of its user data, which
// the caller uses like a local one and never deletes. Null for a null reference or while the
// object's suite is not held; an object without user data fails.
jobject getDialogObject(ADMDialogRef dialog);
jobject getItemObject(ADMItemRef item);
jobject getListObject(ADMListRef list);
jobject getHierarchyListObject(ADMHierarchyListRef list);
jobject getListEntryObject(ADMEntryRef entry);
jobject getHierarchyListEntryObject(ADMListEntryRef entry);
