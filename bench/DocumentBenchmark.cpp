// What the natives of a document and its views cost, in one process: DocumentView.artworkToView(FF)
// against a native that does nothing. Each measure pair adds its ratio to kRatios, and the last line
// printed holds them all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/NativeBaseline.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/ViewModel.h"
#include "tests/support/InProcessEngine.h"

namespace {

constexpr int kRepetitions = 5;

InProcessEngine gEngineUnderTest;
FastestTimes gNanoseconds;

void BM_NoOpNative(benchmark::State& state) { timeNoOpNative(state, gEngineUnderTest.env, gNanoseconds, "noop"); }

// The active view of a new document, wrapped as Java wraps it; a local reference.
jobject newDocumentView(JNIEnv* env)
{
    const uint32_t document = qmhost::artwork().newDocument("views");
    jobject owner = wrapDocumentHandle(env, fromJavaHandle<AIDocumentHandle>(static_cast<jint>(document)));
    jclass viewClass = coreClass(env, "com/quillmorph/ai/DocumentView");
    jobject view = env->NewObject(viewClass, env->GetMethodID(viewClass, "<init>", "(ILcom/quillmorph/ai/Document;)V"),
                                  static_cast<jint>(qmhost::activeView(document)), owner);
    env->DeleteLocalRef(viewClass);
    env->DeleteLocalRef(owner);
    return view;
}

// Each call makes a new Point, which goes at once: the loop holds no more local references at its
// end than at its start.
void BM_ArtworkToView(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jobject view = newDocumentView(env);
    jclass cls = env->GetObjectClass(view);
    jmethodID artworkToView = env->GetMethodID(cls, "artworkToView", "(FF)Lcom/quillmorph/ai/Point;");
    jvalue point[2];
    point[0].f = 150;
    point[1].f = 250;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        jobject mapped = env->CallObjectMethodA(view, artworkToView, point);
        benchmark::DoNotOptimize(mapped);
        env->DeleteLocalRef(mapped);
    }
    gNanoseconds.record(state, "artworkToView", start);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        state.SkipWithError("DocumentView.artworkToView failed");
    }
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(view);
}

BENCHMARK(BM_NoOpNative)->Repetitions(kRepetitions);
BENCHMARK(BM_ArtworkToView)->Repetitions(kRepetitions);

// What the last line prints: one ratio per measure pair, with what it sets against what.
struct Ratio {
    const char* what;
    double (*value)();
};
const Ratio kRatios[] = {
    {"DocumentView.artworkToView(FF) / no-op native", [] { return gNanoseconds["artworkToView"] / gNanoseconds["noop"]; }},
};

}  // namespace

int main(int argc, char** argv)
{
    if (!startBenchmarkEngine(&gEngineUnderTest, QM_JAR_CORE_WITH_BENCH_PROBE)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string line;
    for (const Ratio& ratio : kRatios) {
        char part[128];
        std::snprintf(part, sizeof(part), "%s%s: %.2f", line.empty() ? "" : "; ", ratio.what, ratio.value());
        line += part;
    }
    std::printf("%s\n", line.c_str());
    stopInProcessEngine(&gEngineUnderTest);
    return 0;
}
