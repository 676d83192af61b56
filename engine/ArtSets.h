// Sets of art objects between the host and Java: the host hands out art sets, Java sees ItemLists
// and arrays of items.
#pragma once

#include <jni.h>

#include <cstdint>

#include "engine/HandleAccess.h"
#include "sdk/ASTypes.h"

// A set made by the system, disposed of when it goes unless it was handed on.
class OwnedArtSet {
public:
    OwnedArtSet() = default;
    explicit OwnedArtSet(AIArtSet artSet) : artSet(artSet) {}
    ~OwnedArtSet();
    OwnedArtSet(const OwnedArtSet&) = delete;
    OwnedArtSet& operator=(const OwnedArtSet&) = delete;

    // False when the host made no set.
    bool make();
    AIArtSet get() const { return artSet; }
    AIArtSet release();

private:
    AIArtSet artSet = nullptr;
};

// The walk over a set's members.

// 0 when the host cannot tell.
int32_t countArtSetMembers(AIArtSet artSet);
// The member at `index`, or null when the host cannot give it.
AIArtHandle artSetMember(AIArtSet artSet, int32_t index);

// From the last member down, a removal never moves a member still to be visited.
enum class WalkOrder {
    FirstToLast,
    LastToFirst,
};

// Visits the members the host can give, in the order asked for.
template <class Visit>
void forEachArtSetMember(AIArtSet artSet, WalkOrder order, Visit visit)
{
    int32_t count = countArtSetMembers(artSet);
    for (int32_t step = 0; step < count; ++step) {
        int32_t index = order == WalkOrder::LastToFirst ? count - 1 - step : step;
        if (AIArtHandle member = artSetMember(artSet, index)) visit(member);
    }
}

// True when the art object is the group art of a layer.
bool isLayerGroup(AIArtHandle art);
// Removes from the set, in place, art of unknown type and art the flag does not ask for: with the
// flag only layers' group art stays, without it all other art.
void filterArtSet(AIArtSet artSet, bool layersOnly);
// A new ItemList of the filtered set's members, wrapped in the working document.
jobject toJavaItemList(JNIEnv* env, AIArtSet artSet, bool layersOnly);
// A new art set of the items' art (0 when the host cannot make one); the caller disposes of it.
// With activation, the document of the first wrapped member is made current.
AIArtSet fromJavaItemArray(JNIEnv* env, jobjectArray items, Activation activation);
// Makes the document of the set's art current.
void activateArtSetDocument(JNIEnv* env, AIArtSet artSet);
