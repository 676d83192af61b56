// What a thin native costs: Item.getItemType against a native that does nothing, both called through
// JNI in one process; and a selection event with 10,000 selected items against one with 100. The
// last line printed holds both ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "tests/support/InProcessEngine.h"

namespace {

InProcessEngine gEngineUnderTest;
std::map<std::string, double> gNanosecondsPerIteration;

jint noOp(JNIEnv*, jobject) { return 0; }

jclass coreClass(JNIEnv* env, const char* name)
{
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    jmethodID loadClass = env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring text = env->NewStringUTF(name);
    auto cls = static_cast<jclass>(env->CallStaticObjectMethod(loader, loadClass, text));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(loader);
    return cls;
}

// A path in a new document's layer, selected and wrapped (so stamped).
uint32_t newStampedPath(JNIEnv* env, uint32_t group, bool selected)
{
    uint32_t path = qmhost::artwork().newArt(group, 2);
    qmhost::artwork().select(path, selected);
    env->DeleteLocalRef(wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(path))));
    return path;
}

// The fastest of the repetitions: the machine's other work only ever adds time.
void record(benchmark::State& state, const std::string& name, double nanoseconds)
{
    auto known = gNanosecondsPerIteration.find(name);
    if (known == gNanosecondsPerIteration.end() || nanoseconds < known->second) gNanosecondsPerIteration[name] = nanoseconds;
    state.counters["ns"] = nanoseconds;
}

void BM_NoOpNative(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jclass cls = coreClass(env, "com/quillmorph/bench/NoOp");
    const JNINativeMethod method = {const_cast<char*>("call"), const_cast<char*>("()I"), reinterpret_cast<void*>(noOp)};
    env->RegisterNatives(cls, &method, 1);
    jobject probe = env->AllocObject(cls);
    jmethodID call = env->GetMethodID(cls, "call", "()I");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(probe, call));
    record(state, "noop", std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                              static_cast<double>(state.iterations()));
    env->DeleteLocalRef(probe);
    env->DeleteLocalRef(cls);
}

void BM_ItemGetItemType(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    uint32_t document = qmhost::artwork().newDocument("bench");
    uint32_t group = qmhost::artwork().findLayer(qmhost::artwork().newLayer(document, "Layer"))->groupArt;
    jobject item = wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(qmhost::artwork().newArt(group, 2))));
    jclass cls = env->GetObjectClass(item);
    jmethodID getItemType = env->GetMethodID(cls, "getItemType", "()I");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(item, getItemType));
    record(state, "getItemType", std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                                     static_cast<double>(state.iterations()));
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
    double perEvent = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    record(state, "selection" + std::to_string(state.range(0)), perEvent);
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
    if (!startBenchmarkEngine(&gEngineUnderTest, QM_JAR_CORE_WITH_BENCH_PROBE)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double getterRatio = gNanosecondsPerIteration["getItemType"] / gNanosecondsPerIteration["noop"];
    // Per selected item: 1.0 is linear growth.
    double eventGrowth = (gNanosecondsPerIteration["selection10000"] / 10000) / (gNanosecondsPerIteration["selection100"] / 100);
    std::printf("getItemType / no-op native: %.2f; selection event per item, 10000 / 100: %.2f\n", getterRatio, eventGrowth);
    stopInProcessEngine(&gEngineUnderTest);
    return 0;
}
