// Placing a file into a document: the one way the artwork natives bring an outside file in, as
// placed art (PlacedFile, Document.place) or as raster art (Raster).
#pragma once

#include <jni.h>

#include "sdk/ASTypes.h"

// Makes the document current (0: the pending creation document, else the active one) and has the
// host place the file at its insertion point, linked to the file or embedded; answers the new art.
// A null file still reaches the host, as a request without a file. Fails with "Unable to create
// placed item." when the file cannot be named to the host or the host makes no art; the document
// switch stays.
AIArtHandle placeFile(JNIEnv* env, AIDocumentHandle document, jobject file, bool linked);
