// An engine started in the calling process from a plug-in object linked into it, with a plug-in
// folder laid out in a temporary directory: what the engine tests and the benchmarks stand on.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/QuillmorphEngine.h"
#include "plugin/QuillmorphPlugin.h"

struct InProcessEngine {
    std::string temporaryRoot;
    std::string folder;  // with its trailing separator
    std::unique_ptr<QuillmorphPlugin> plugin;
    QuillmorphEngine* engine = nullptr;
    JNIEnv* env = nullptr;
};

// Starts the engine; false with the reason in `error` when anything fails.
bool startInProcessEngine(InProcessEngine* started, const std::string& loaderJar, const std::string& coreJar,
                          const std::vector<std::string>& jvmOptions, std::string* error);
// Acquires the second suite table and initialises the engine, as post-start-up does.
bool initializeInProcessEngine(InProcessEngine* started);
// For the benchmarks: starts and initialises the engine without -Xcheck:jni and turns the host's
// call records off, so that what they time is the plug-in's work; prints what failed.
bool startBenchmarkEngine(InProcessEngine* started, const std::string& coreJar);
// Gives back the suites and removes the folder; the engine and the VM stay.
void stopInProcessEngine(InProcessEngine* started);
