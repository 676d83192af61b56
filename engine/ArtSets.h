// Sets of art objects between the host and Java: the host hands out art sets, Java sees ItemLists
// and arrays of items.
#pragma once

#include <jni.h>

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

// True when the art object is the group art of a layer.
bool isLayerGroup(AIArtHandle art);
// Removes from the set, in place, art of unknown type and art the flag does not ask for: with the
// flag only layers' group art stays, without it all other art.
void filterArtSet(AIArtSet artSet, bool layersOnly);
// A new ItemList of the filtered set's members, wrapped in the working document.
jobject toJavaItemList(JNIEnv* env, AIArtSet artSet, bool layersOnly);
// A new art set of the items' art (0 when the host cannot make one); the caller disposes of it.
AIArtSet fromJavaItemArray(JNIEnv* env, jobjectArray items, bool activate);
// Makes the document of the set's art current.
void activateArtSetDocument(JNIEnv* env, AIArtSet artSet);
