// Annotators: objects of a plug-in that draw over the document window.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// An area to be drawn again, in window coordinates.
struct AnnotatorRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(AnnotatorRect) == 16, "four 32-bit edges");

struct AIAnnotatorSuite {
    ASErr (*AddAnnotator)(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator);
    ASErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, ASBoolean active);
    ASErr (*InvalAnnotationRect)(AIAnnotatorHandle annotator, const AnnotatorRect* rect);
    ASErr (*CountAnnotators)(int32_t* count);
    ASErr (*GetNthAnnotator)(int32_t index, AIAnnotatorHandle* annotator);
    ASErr (*GetAnnotatorPlugin)(AIAnnotatorHandle annotator, SPPluginRef* plugin);
};
