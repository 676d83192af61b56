/*
 * Finds the host reference behind a Java interface object, and the Java object behind a host
 * reference. The first direction reads an int field of the wrapper and converts it to the
 * reference type; the second reads the user data that the host keeps for the object. In both, a
 * null input gives null or 0 quietly, while an object without its counterpart, with a zero field
 * or empty user data, raises a StringException.
 */
#include "engine/DialogLookups.h"

#include "engine/HandleConversion.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "plugin/Suites.h"

namespace {

constexpr char kNoLongerValid[] = "The %s is no longer valid. Use isValid() checks to avoid this error.";

template <class Handle>
Handle objectHandle(JNIEnv* env, jobject wrapper, const char* kind)
{
    // `kind` only names the object in the error text; the reference type comes from the template
    // argument, so the wrapper must be of the matching class.
    return fromJavaHandle<Handle>(getUIObjectHandle(env, wrapper, kind));
}

template <class Suite, class Ref>
jobject linkedObject(const Suite* suite, Ref object, const char* unlinked)
{
    // A missing suite is answered like a null object, with null, and not as an error.
    if (!object || !suite) return nullptr;
    ADMUserData data = suite->GetUserData(object);
    if (!data) throw new StringException("%s", unlinked);
    // The stored reference itself, not a new local one, so it is not the caller's to delete.
    return static_cast<jobject>(data);
}

}  // namespace

jint getUIObjectHandle(JNIEnv* env, jobject wrapper, const char* kind)
{
    if (!wrapper) return 0;
    jint handle = gEngine->getIntField(env, wrapper, gEngine->fidUiNativeObjectHandle);
    // Returns before the class test, so a root hierarchy list, whose field is set, is accepted
    // like any other object.
    if (handle) return handle;
    // A child hierarchy list has a list but no item of its own.
    if (env->IsInstanceOf(wrapper, gEngine->clsHierarchyList))
        throw new StringException("This function can only be called on the root hierarchy list.");
    throw new StringException(kNoLongerValid, kind);
}

jint getUIListHandle(JNIEnv* env, jobject wrapper, const char* kind)
{
    if (!wrapper) return 0;
    // Another field than getUIObjectHandle reads: a child hierarchy list, refused there for its
    // zero item handle, can still be found here by its list.
    jint handle = gEngine->getIntField(env, wrapper, gEngine->fidListItemListHandle);
    if (!handle) throw new StringException(kNoLongerValid, kind);
    return handle;
}

ADMDialogRef getDialogHandle(JNIEnv* env, jobject dialog) { return objectHandle<ADMDialogRef>(env, dialog, "dialog"); }
ADMItemRef getItemHandle(JNIEnv* env, jobject item) { return objectHandle<ADMItemRef>(env, item, "item"); }
ADMTrackerRef getTrackerHandle(JNIEnv* env, jobject tracker)
{
    return objectHandle<ADMTrackerRef>(env, tracker, "tracker");
}
ADMDrawerRef getDrawerHandle(JNIEnv* env, jobject drawer) { return objectHandle<ADMDrawerRef>(env, drawer, "drawer"); }
ADMImageRef getImageHandle(JNIEnv* env, jobject image) { return objectHandle<ADMImageRef>(env, image, "image"); }
ADMEntryRef getListEntryHandle(JNIEnv* env, jobject entry)
{
    return objectHandle<ADMEntryRef>(env, entry, "list entry");
}
ADMListEntryRef getHierarchyListEntryHandle(JNIEnv* env, jobject entry)
{
    return objectHandle<ADMListEntryRef>(env, entry, "hierarchy list entry");
}
AIMenuItemHandle getMenuItemHandle(JNIEnv* env, jobject item)
{
    return objectHandle<AIMenuItemHandle>(env, item, "menu item");
}
AIMenuGroup getMenuGroupHandle(JNIEnv* env, jobject group) { return objectHandle<AIMenuGroup>(env, group, "menu group"); }

ADMListRef getListHandle(JNIEnv* env, jobject list)
{
    return fromJavaHandle<ADMListRef>(getUIListHandle(env, list, "list"));
}

ADMHierarchyListRef getHierarchyListHandle(JNIEnv* env, jobject list)
{
    // Reads the same field as getListHandle; only the type and the name in the message differ.
    return fromJavaHandle<ADMHierarchyListRef>(getUIListHandle(env, list, "hierarchy list"));
}

jobject getDialogObject(ADMDialogRef dialog)
{
    return linkedObject(sADMDialog, dialog, "The dialog is not linked to a scripting object.");
}

jobject getItemObject(ADMItemRef item)
{
    return linkedObject(sADMItem, item, "The item is not linked to a scripting object.");
}

jobject getListObject(ADMListRef list)
{
    return linkedObject(sADMList, list, "The list is not linked to a scripting object.");
}

jobject getHierarchyListObject(ADMHierarchyListRef list)
{
    return linkedObject(sADMHierarchyList, list, "The list is not linked to a scripting object.");
}

jobject getListEntryObject(ADMEntryRef entry)
{
    return linkedObject(sADMEntry, entry, "The entry is not linked to a scripting object.");
}

jobject getHierarchyListEntryObject(ADMListEntryRef entry)
{
    return linkedObject(sADMListEntry, entry, "The entry is not linked to a scripting object.");
}
