// Patterns: art that a document keeps outside its artwork for pattern colours to tile with.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIPatternSuite {
    // A pattern of the current document, whose definition starts as an empty group.
    ASErr (*NewPattern)(AIPatternHandle* pattern);
    // The definition lives as long as the pattern; it is never placed in the artwork.
    ASErr (*GetPatternArt)(AIPatternHandle pattern, AIArtHandle* art);
    // A copy of the art replaces the definition.
    ASErr (*SetPatternArt)(AIPatternHandle pattern, AIArtHandle art);
    // Symbols are patterns of their own kind, which this suite does not take for patterns.
    ASBoolean (*IsValidPattern)(AIPatternHandle pattern);
};
