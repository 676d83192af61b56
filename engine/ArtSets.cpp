#include "engine/ArtSets.h"

#include "engine/ConversionSupport.h"
#include "engine/HandleAccess.h"
#include "engine/QuillmorphEngine.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

int32_t countMembers(AIArtSet artSet)
{
    int32_t count = 0;
    sAIArtSet->CountArtSet(artSet, &count);
    return count;
}

// The member at `index`, or null when the host cannot give it.
AIArtHandle memberAt(AIArtSet artSet, int32_t index)
{
    AIArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(artSet, index, &art)) return nullptr;
    return art;
}

bool isFilteredOut(AIArtHandle art, bool layersOnly)
{
    return queryArtType(art) == kUnknownArt || isLayerGroup(art) != layersOnly;
}

void addItemToList(JNIEnv* env, jobject list, AIArtHandle art)
{
    ScopedLocalRef<jobject> item(env, wrapArtHandle(env, art));
    if (!item.get()) return;
    ScopedLocalRef<jobject> added(env, gEngine->callObjectMethod(env, list, gEngine->midItemListAdd, item.get()));
}

void addItemsToArtSet(JNIEnv* env, jobjectArray items, AIArtSet artSet)
{
    jsize length = items ? env->GetArrayLength(items) : 0;
    for (jsize i = 0; i < length; ++i) {
        ScopedLocalRef<jobject> item(env, env->GetObjectArrayElement(items, i));
        QuillmorphEngine::throwPendingException(env);
        if (item.get()) sAIArtSet->AddArtToArtSet(artSet, getArtHandle(env, item.get()));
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
    artSet = nullptr;
    return released;
}

bool isLayerGroup(AIArtHandle art)
{
    ASBoolean layerGroup = false;
    sAIArt->IsArtLayerGroup(art, &layerGroup);
    return layerGroup;
}

void filterArtSet(AIArtSet artSet, bool layersOnly)
{
    // From the last member down, so that a removal never moves a member still to be looked at.
    for (int32_t index = countMembers(artSet) - 1; index >= 0; --index) {
        AIArtHandle art = memberAt(artSet, index);
        if (art && isFilteredOut(art, layersOnly)) sAIArtSet->RemoveArtFromArtSet(artSet, art);
    }
}

jobject toJavaItemList(JNIEnv* env, AIArtSet artSet, bool layersOnly)
{
    env = conversionEnv(env);
    filterArtSet(artSet, layersOnly);
    int32_t count = countMembers(artSet);
    jobject list = gEngine->newObject(env, gEngine->clsItemList, gEngine->ctorItemList);
    for (int32_t index = 0; index < count; ++index)
        if (AIArtHandle art = memberAt(artSet, index)) addItemToList(env, list, art);
    return list;
}

AIArtSet fromJavaItemArray(JNIEnv* env, jobjectArray items, bool activate)
{
    env = conversionEnv(env);
    // A member that cannot be read, or a document that cannot be made current, disposes of the set.
    OwnedArtSet artSet;
    if (!artSet.make()) return nullptr;
    addItemsToArtSet(env, items, artSet.get());
    if (activate) activateArtSetDocument(env, artSet.get());
    return artSet.release();
}

void activateArtSetDocument(JNIEnv* env, AIArtSet artSet)
{
    env = conversionEnv(env);
    int32_t count = countMembers(artSet);
    for (int32_t index = 0; index < count; ++index) {
        AIArtHandle art = memberAt(artSet, index);
        if (!art) continue;
        ScopedLocalRef<jobject> item(env, getIfWrapped(env, art));
        if (!item.get()) continue;
        getDocumentHandle(env, item.get(), true);
        return;
    }
}
