// Host events on their way to Java. The engine is not started yet, so no event reaches Java: each
// answers "not handled", which is what the host sees from a plug-in without a script engine.
#include "engine/QuillmorphEngine.h"

QuillmorphEngine* gEngine = nullptr;

ASErr QuillmorphEngine::selectionChanged() { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::documentClosed(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::afterUndo() { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::afterRedo() { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::beforeClear() { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::afterRevert() { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::toolHandleEvent(const char*, void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::liveEffectEditParameters(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::liveEffectCalculate(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::liveEffectGetInputType(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::menuItemExecute(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::menuItemUpdate(void*, int32_t, int32_t, int32_t) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::timerExecute(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::annotatorDraw(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::annotatorInvalidate(void*) { return kUnhandledMsgErr; }
ASErr QuillmorphEngine::callOnHandleEvent(int) { return kUnhandledMsgErr; }
