// Key events on their way to Java, which answers whether it swallowed the key.
#include "engine/HostCallbackFrame.h"

bool QuillmorphEngine::callOnHandleKeyEvent(int type, int virtualKey, jchar character, int modifiers)
{
    // A key whose event failed is not swallowed: the host still gets it.
    return runInHostCallbackFrame(this, false, [&](JNIEnv* env) {
        return callStaticBooleanMethodReport(env, clsQuillmorphEngine, midQuillmorphEngineOnHandleKeyEvent, type,
                                             virtualKey, character, modifiers) != JNI_FALSE;
    });
}
