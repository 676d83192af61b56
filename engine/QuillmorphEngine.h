// The engine: the Java side's counterpart in the plug-in.
#pragma once

#include "sdk/ASTypes.h"

class QuillmorphEngine {
public:
    // Engine events sent to Java.
    enum Event { kStartupEvent = 0, kShutdownEvent = 1, kActivatedEvent = 2, kDeactivatedEvent = 3, kAboutEvent = 4 };

    ASErr selectionChanged();
    ASErr documentClosed(void* document);
    ASErr afterUndo();
    ASErr afterRedo();
    ASErr beforeClear();
    ASErr afterRevert();
    ASErr toolHandleEvent(const char* selector, void* message);
    ASErr liveEffectEditParameters(void* message);
    ASErr liveEffectCalculate(void* message);
    ASErr liveEffectGetInputType(void* message);
    ASErr menuItemExecute(void* message);
    ASErr menuItemUpdate(void* message, int32_t inArtwork, int32_t isSelected, int32_t isTrue);
    ASErr timerExecute(void* message);
    ASErr annotatorDraw(void* message);
    ASErr annotatorInvalidate(void* message);
    ASErr callOnHandleEvent(int event);
};

extern QuillmorphEngine* gEngine;
