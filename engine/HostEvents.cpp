// Host events on their way to Java. Each callback runs in a local frame of its own (the host's
// thread never returns to Java) and never lets a failure out.
#include "engine/LocalFrame.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"

QuillmorphEngine* gEngine = nullptr;

namespace {

// The common frame of the callbacks that answer a message: 0, or 'EXPT' once a failure was reported.
template <class Work>
ASErr runHostCallback(QuillmorphEngine* engine, Work work)
{
    JNIEnv* env = engine->getEnv();
    LocalFrame frame(env);
    try {
        return work(env);
    } catch (QuillmorphException* failure) {
        reportAndLog(env, failure);
    } catch (...) {
        reportUnknownFailure(env);
    }
    return kExceptionErr;
}

}  // namespace

ASErr QuillmorphEngine::callOnHandleEvent(int event)
{
    return runHostCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsQuillmorphEngine, midQuillmorphEngineOnHandleEvent, event);
        return kNoErr;
    });
}

// Not delivered to Java yet: each answers "not handled", as a plug-in without the event would.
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
