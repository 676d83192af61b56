// What a thin native costs: Item.getItemType against a native that does nothing, both called through
// JNI in one process; and a selection event with 10,000 selected items against one with 100. The
// last line printed holds both ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/NativeBaseline.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "tests/support/InProcessEngine.h"

namespace {

InProcessEngine gEngineUnderTest;
FastestTimes gNanosecondsPerIteration;

// A path in a new document's layer, selected and wrapped (so stamped).
uint32_t newStampedPath(JNIEnv* env, uint32_t group, bool selected)
{
    // The path gets its place in the document and its selection before it is wrapped; the timed
    // events find it ready-made.
    uint32_t path = qmhost::artwork().newArt(group, 2);
    qmhost::artwork().select(path, selected);
    // Only the wrapping matters here, so the local reference goes at once. The caller's loop never
    // returns to Java, and 10,000 references would otherwise pile up in one native frame.
    env->DeleteLocalRef(wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(path))));
    return path;
}

void BM_NoOpNative(benchmark::State& state) { timeNoOpNative(state, gEngineUnderTest.env, gNanosecondsPerIteration, "noop"); }

void BM_ItemGetItemType(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    uint32_t document = qmhost::artwork().newDocument("bench");
    uint32_t group = qmhost::artwork().findLayer(qmhost::artwork().newLayer(document, "Layer"))->groupArt;
    jobject item = wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(qmhost::artwork().newArt(group, 2))));
    jclass cls = env->GetObjectClass(item);
    jmethodID getItemType = env->GetMethodID(cls, "getItemType", "()I");
    // Class and method are looked up before the clock starts. record reads the clock itself, so it
    // has to follow the loop directly: whatever stood between them would count as time per call.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(item, getItemType));
    gNanosecondsPerIteration.record(state, "getItemType", start);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(item);
}

void BM_SelectionEvent(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    uint32_t document = qmhost::artwork().newDocument("selection");
    uint32_t group = qmhost::artwork().findLayer(qmhost::artwork().newLayer(document, "Layer"))->groupArt;
    for (int64_t i = 0; i < state.range(0); ++i) newStampedPath(env, group, true);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(gEngineUnderTest.engine->selectionChanged());
    // The size becomes part of the name, selection100 or selection10000, and main reads the times
    // back under exactly these names.
    gNanosecondsPerIteration.record(state, "selection" + std::to_string(state.range(0)), start);
    // Leave nothing selected for the next size.
    for (uint32_t art : qmhost::artwork().selectedArt()) qmhost::artwork().select(art, false);
}

constexpr int kRepetitions = 5;
BENCHMARK(BM_NoOpNative)->Repetitions(kRepetitions);
BENCHMARK(BM_ItemGetItemType)->Repetitions(kRepetitions);
BENCHMARK(BM_SelectionEvent)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv)
{
    // The engine starts before any benchmark runs, since each takes its JNIEnv from it. The jar
    // has to be the one with the probe, or timeNoOpNative finds no NoOp class and skips.
    if (!startBenchmarkEngine(&gEngineUnderTest, QM_JAR_CORE_WITH_BENCH_PROBE)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double getterRatio = gNanosecondsPerIteration["getItemType"] / gNanosecondsPerIteration["noop"];
    // Per selected item: 1.0 is linear growth.
    double eventGrowth = (gNanosecondsPerIteration["selection10000"] / 10000) / (gNanosecondsPerIteration["selection100"] / 100);
    // With 50,000 ns for 100 items (500 each) and 6,000,000 ns for 10,000 (600 each), the second
    // ratio prints 1.20. A measure left out by a filter reads as 0, which makes its ratio
    // meaningless.
    std::printf("getItemType / no-op native: %.2f; selection event per item, 10000 / 100: %.2f\n", getterRatio, eventGrowth);
    stopInProcessEngine(&gEngineUnderTest);
    return 0;
}
