// What moving a path's segments costs: every segment of paths of 100, 1,000 and 30,000 segments read
// and written through SegmentList's bulk natives, against copying the same floats out of and back
// into the Java array with Get/SetFloatArrayRegion alone. The last line printed holds the
// per-segment ratio for each size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "tests/support/InProcessEngine.h"
#include "tests/support/JavaAccess.h"

namespace {

// The array length per segment, shared by both measures: 100 segments take 700 floats, 30,000 take
// 210,000.
constexpr jsize kSegmentFloats = 7;
constexpr int kRepetitions = 5;
// main builds the names it looks up from these sizes, so they have to match the Arg values the
// benchmarks are registered with; a size without a run has no time to divide.
const int64_t kSizes[] = {100, 1000, 30000};

InProcessEngine gEngineUnderTest;
std::map<std::string, double> gNanosecondsPerSegment;

// The fastest of the repetitions: the machine's other work only ever adds time.
void record(benchmark::State& state, const std::string& name, std::chrono::steady_clock::time_point start)
{
    // Divided by iterations and then by segments, so sizes can be compared: 2,100,000 ns over
    // 1,000 iterations of 100 segments gives 21 ns.
    double perSegment = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
    auto known = gNanosecondsPerSegment.find(name);
    if (known == gNanosecondsPerSegment.end() || perSegment < known->second) gNanosecondsPerSegment[name] = perSegment;
    state.counters["ns/segment"] = perSegment;
}

// The kind followed by the size, such as segments1000 or plain1000; main puts the same names
// together by hand.
std::string key(const char* kind, const benchmark::State& state) { return kind + std::to_string(state.range(0)); }

// A path of `count` curved segments in a new document, and a Java array that holds them all.
struct BenchPath {
    jint path = 0;
    jint document = 0;
    // A local reference that this struct does not release: each benchmark deletes it when its
    // measure is done.
    jfloatArray array = nullptr;

    BenchPath(JNIEnv* env, int64_t count)
    {
        uint32_t made = qmhost::artwork().newDocument("segments");
        uint32_t group = qmhost::artwork().findLayer(qmhost::artwork().newLayer(made, "Layer"))->groupArt;
        std::vector<qmhost::Segment> segments;
        for (int64_t i = 0; i < count; ++i) {
            auto x = static_cast<float>(i);
            // Points lie one unit apart on a line, with the other two coordinates pairs a quarter
            // unit to each side. Segment 2 is (2, 0), (1.75, 1), (2.25, -1) with the flag set, as
            // on every even index.
            segments.push_back(qmhost::Segment{{x, 0}, {x - 0.25f, 1}, {x + 0.25f, -1}, i % 2 == 0});
        }
        path = static_cast<jint>(qmhost::artwork().newPath(group, segments, false));
        document = static_cast<jint>(made);
        array = env->NewFloatArray(static_cast<jsize>(count) * kSegmentFloats);
    }
};

void BM_SegmentListReadWrite(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    BenchPath bench(env, state.range(0));
    jclass segmentList = findCoreClass(env, "com/quillmorph/ai/SegmentList");
    jmethodID get = env->GetStaticMethodID(segmentList, "nativeGet", "(III[F)V");
    jmethodID set = env->GetStaticMethodID(segmentList, "nativeSet", "(IIII[F)V");
    auto count = static_cast<jint>(state.range(0));
    auto start = std::chrono::steady_clock::now();
    // Each iteration fills the array from the path and writes the same array back, so no iteration
    // depends on how many went before. Only nativeSet is also given the document.
    for (auto _ : state) {
        env->CallStaticVoidMethod(segmentList, get, bench.path, 0, count, bench.array);
        env->CallStaticVoidMethod(segmentList, set, bench.path, bench.document, 0, count, bench.array);
    }
    record(state, key("segments", state), start);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        state.SkipWithError("a SegmentList native failed");
    }
    env->DeleteLocalRef(bench.array);
    env->DeleteLocalRef(segmentList);
}

// The floor for any native that moves these floats through a Java array: the same array length and
// the same two directions, but no path is touched. The BenchPath is made just for its array.
void BM_PlainFloatCopy(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    BenchPath bench(env, state.range(0));
    std::vector<jfloat> buffer(static_cast<size_t>(state.range(0)) * kSegmentFloats);
    auto length = static_cast<jsize>(buffer.size());
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        env->GetFloatArrayRegion(bench.array, 0, length, buffer.data());
        // Makes the compiler treat the buffer as used between the two copies.
        benchmark::DoNotOptimize(buffer.data());
        env->SetFloatArrayRegion(bench.array, 0, length, buffer.data());
    }
    record(state, key("plain", state), start);
    env->DeleteLocalRef(bench.array);
}

// Sizes are registered in the same set for both benchmarks, since each ratio needs a time from
// both.
BENCHMARK(BM_SegmentListReadWrite)->Arg(100)->Arg(1000)->Arg(30000)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainFloatCopy)->Arg(100)->Arg(1000)->Arg(30000)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv)
{
    if (!startBenchmarkEngine(&gEngineUnderTest, QM_CORE_JAR)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string line = "SegmentList read and write / plain float copy, per segment:";
    for (int64_t size : kSizes) {
        std::string name = std::to_string(size);
        char part[64];
        // With 12 ns per segment for the natives and 4 ns for the plain copy at 1,000 segments,
        // this appends " 1000: 3.00".
        std::snprintf(part, sizeof(part), " %s: %.2f", name.c_str(),
                      gNanosecondsPerSegment["segments" + name] / gNanosecondsPerSegment["plain" + name]);
        line += part;
    }
    // The two absolute times show what the ratios hide: whether the natives' own cost per segment
    // stays level from the smallest size to the largest.
    std::printf("%s; ns per segment 100 / 30000: %.2f / %.2f\n", line.c_str(), gNanosecondsPerSegment["segments100"],
                gNanosecondsPerSegment["segments30000"]);
    stopInProcessEngine(&gEngineUnderTest);
    return 0;
}
