// Live tracings of raster art: plug-in art that the host keeps as the outline of its raster, traced
// by the options in the tracing's own options dictionary.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AITracingSuite {
    ASBoolean (*IsTracing)(AIArtHandle art);
    // A tracing of the raster art of the current document, placed relative to the prep art.
    ASErr (*CreateTracing)(PaintOrder order, AIArtHandle prep, AIArtHandle raster, AIArtHandle* tracing);
    // Traces a tracing of the current document again, with its options as they are now.
    ASErr (*UpdateTracing)(AIArtHandle tracing);
    // The tracing's options dictionary (of any document), with one count for the caller.
    ASErr (*GetTracingOptions)(AIArtHandle tracing, AIDictionaryRef* options);
};
