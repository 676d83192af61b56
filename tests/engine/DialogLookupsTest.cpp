// The link between dialog-manager objects and their Java wrappers.
#include "engine/DialogLookups.h"
#include "engine/HandleConversion.h"
#include "host/DialogModel.h"
#include "tests/support/EngineFixture.h"

namespace {

using qmhost::DialogModel;
using qmhost::dialogs;

using DialogLookupsTest = EngineFixture;

// Both wrappers are allocated without a handle value, so each lookup has no object to give and
// throws instead of returning null. The full message is compared because it is put together with
// the kind of object that was asked for.
TEST_F(DialogLookupsTest, AWrapperWhoseObjectIsGoneFailsNamingItsKind)
{
    jobject dialog = allocate("com/quillmorph/ui/Dialog");
    EXPECT_EQ(failureOf([&] { getDialogHandle(env, dialog); }),
              "The dialog is no longer valid. Use isValid() checks to avoid this error.");
    jobject entry = allocate("com/quillmorph/ui/HierarchyListEntry");
    EXPECT_EQ(failureOf([&] { getHierarchyListEntryHandle(env, entry); }),
              "The hierarchy list entry is no longer valid. Use isValid() checks to avoid this error.");
    // A null wrapper is a different case from a wrapper without an object: it gives a null handle
    // and no exception.
    EXPECT_EQ(getMenuGroupHandle(env, nullptr), nullptr);
    env->DeleteLocalRef(entry);
    env->DeleteLocalRef(dialog);
}

TEST_F(DialogLookupsTest, AChildHierarchyListHasAListButNoItem)
{
    // Only listHandle is filled in, which is what marks this list as a child: the item lookup
    // fails with its own message, while the list lookup returns 41.
    jobject child = allocate("com/quillmorph/ui/HierarchyList", {{"listHandle", 41}});
    EXPECT_EQ(failureOf([&] { getItemHandle(env, child); }), "This function can only be called on the root hierarchy list.");
    EXPECT_EQ(getHierarchyListHandle(env, child), fromJavaHandle<ADMHierarchyListRef>(41));

    // The reverse case: handle alone satisfies the item lookup, and the empty listHandle makes the
    // list lookup fail.
    jobject list = allocate("com/quillmorph/ui/ListItem", {{"handle", 40}});
    EXPECT_EQ(getItemHandle(env, list), fromJavaHandle<ADMItemRef>(40));
    EXPECT_EQ(failureOf([&] { getListHandle(env, list); }), "The list is no longer valid. Use isValid() checks to avoid this error.");
    env->DeleteLocalRef(list);
    env->DeleteLocalRef(child);
}

TEST_F(DialogLookupsTest, UserDataLeadsBackToTheWrapperWhileTheSuitesAreHeld)
{
    uint32_t item = dialogs().newDialogObject(DialogModel::kItem);
    ADMItemRef reference = fromJavaHandle<ADMItemRef>(static_cast<jint>(item));
    EXPECT_EQ(failureOf([&] { getItemObject(reference); }), "The item is not linked to a scripting object.");

    jobject wrapper = allocate("com/quillmorph/ui/Item", {{"handle", static_cast<jint>(item)}});
    // The link has to be a global reference, because the host object keeps it beyond any local
    // frame. The lookup returns this same reference rather than a new one, so it is deleted just
    // once, at the end.
    jobject link = env->NewGlobalRef(wrapper);
    dialogs().setUserData(item, link);
    EXPECT_EQ(getItemObject(reference), link);
    EXPECT_EQ(getItemObject(nullptr), nullptr);

    uint32_t entry = dialogs().newDialogObject(DialogModel::kListEntry);
    EXPECT_EQ(failureOf([&] { getHierarchyListEntryObject(fromJavaHandle<ADMListEntryRef>(static_cast<jint>(entry))); }),
              "The entry is not linked to a scripting object.");

    // This comes last because it changes the outcome for an item that is still linked: without the
    // suites the lookup gives null and does not throw.
    plugin->releaseSuites(startupSuites);
    EXPECT_EQ(getItemObject(reference), nullptr) << "after the suites were released";
    env->DeleteGlobalRef(link);
    env->DeleteLocalRef(wrapper);
}

}  // namespace
