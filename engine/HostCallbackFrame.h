// The frame a host callback runs in: a local frame of its own (the host's thread never returns to
// Java) and a guard that reports and logs every failure and answers `onFailure` instead.
#pragma once

#include "engine/LocalFrame.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"

template <class Result, class Work>
Result runInHostCallbackFrame(QuillmorphEngine* engine, Result onFailure, Work work)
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
    return onFailure;
}
