/*
 * Moves groups of art objects between host art sets and Java lists or arrays. Towards Java, a set
 * is first filtered in place and its remaining members are wrapped one by one into a new list.
 * From Java, an owned set is filled from the items and given up to the caller only at the end, so
 * an exception on the way disposes of it. Both directions get their environment from
 * conversionEnv, so a null one is accepted.
 */
#include "engine/ArtSets.h"

#include "engine/ConversionSupport.h"
#include "engine/JniCalls.h"
#include "engine/QuillmorphEngine.h"
#include "engine/ScopedLocalRef.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

bool isFilteredOut(AIArtHandle art, bool layersOnly)
{
    // For a layer's group art the second test is true != layersOnly, so it goes when the flag is
    // off and stays when it is on.
    return queryArtType(art) == kUnknownArt || isLayerGroup(art) != layersOnly;
}

void addItemsToArtSet(JNIEnv* env, jobjectArray items, AIArtSet artSet)
{
    jsize length = items ? env->GetArrayLength(items) : 0;
    for (jsize i = 0; i < length; ++i) {
        ScopedLocalRef<jobject> item(env, env->GetObjectArrayElement(items, i));
        // Turned into a C++ exception before the next JNI call, which must not run with one
        // pending.
        QuillmorphEngine::throwPendingException(env);
        if (item.get()) sAIArtSet->AddArtToArtSet(artSet, getArtHandle(env, item.get(), Activation::None));
    }
}

}  // namespace

OwnedArtSet::~OwnedArtSet()
{
    if (artSet) sAIArtSet->DisposeArtSet(&artSet);
}

bool OwnedArtSet::make() { return sAIArtSet->NewArtSet(&artSet) == kNoErr && artSet; }

AIArtSet OwnedArtSet::release()
{
    AIArtSet released = artSet;
    // Leaves the destructor nothing to dispose of.
    artSet = nullptr;
    return released;
}

int32_t countArtSetMembers(AIArtSet artSet)
{
    int32_t count = 0;
    sAIArtSet->CountArtSet(artSet, &count);
    return count;
}

AIArtHandle artSetMember(AIArtSet artSet, int32_t index)
{
    AIArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(artSet, index, &art)) return nullptr;
    return art;
}

bool isLayerGroup(AIArtHandle art)
{
    ASBoolean layerGroup = false;
    sAIArt->IsArtLayerGroup(art, &layerGroup);
    return layerGroup;
}

void filterArtSet(AIArtSet artSet, bool layersOnly)
{
    forEachArtSetMember(artSet, WalkOrder::LastToFirst, [&](AIArtHandle art) {
        if (isFilteredOut(art, layersOnly)) sAIArtSet->RemoveArtFromArtSet(artSet, art);
    });
}

jobject toJavaItemList(JNIEnv* env, AIArtSet artSet, bool layersOnly)
{
    env = conversionEnv(env);
    // The caller's own set shrinks here, not a copy.
    filterArtSet(artSet, layersOnly);
    jobject list = gEngine->newObject(env, gEngine->clsItemList, gEngine->ctorItemList);
    forEachArtSetMember(artSet, WalkOrder::FirstToLast, [&](AIArtHandle art) {
        // Art that yields no wrapper is skipped, so the list can be shorter than the set.
        if (jobject item = wrapArtHandle(env, art)) appendToJavaList(env, list, item);
    });
    return list;
}

AIArtSet fromJavaItemArray(JNIEnv* env, jobjectArray items, Activation activation)
{
    env = conversionEnv(env);
    // A member that cannot be read, or a document that cannot be made current, disposes of the set.
    OwnedArtSet artSet;
    if (!artSet.make()) return nullptr;
    addItemsToArtSet(env, items, artSet.get());
    if (activation == Activation::Activate) activateArtSetDocument(env, artSet.get());
    return artSet.release();
}

void activateArtSetDocument(JNIEnv* env, AIArtSet artSet)
{
    env = conversionEnv(env);
    int32_t count = countArtSetMembers(artSet);
    for (int32_t index = 0; index < count; ++index) {
        AIArtHandle art = artSetMember(artSet, index);
        if (!art) continue;
        // Members without a wrapper are passed over; if none has one, no document is activated.
        ScopedLocalRef<jobject> item(env, getIfWrapped(env, art));
        if (!item.get()) continue;
        getDocumentHandle(env, item.get(), Activation::Activate);
        return;
    }
}
