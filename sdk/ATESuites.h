// The text engine's suites over its counted references: every reference handed out carries one
// count that its receiver gives back through Release.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _TextFrame* TextFrameRef;
typedef struct _TextRange* TextRangeRef;
typedef struct _Story* StoryRef;
typedef struct _CharStyle* CharStyleRef;
typedef struct _ParaStyle* ParaStyleRef;

using ATEErr = int32_t;

struct ATETextFrameSuite {
    ATEErr (*AddRef)(TextFrameRef frame);
    ATEErr (*Release)(TextFrameRef frame);
};

struct ATETextRangeSuite {
    ATEErr (*AddRef)(TextRangeRef range);
    ATEErr (*Release)(TextRangeRef range);
};
