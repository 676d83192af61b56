// What a raster's pixels cost, in one process: every pixel of a 1024 × 1024 ARGB raster read and
// written through Raster.nativeGetPixels and nativeSetPixels against the stand-in host's own tile
// read and write on a native buffer, and Raster.getPixel against Item.getItemType on the same
// raster. The last line printed holds both ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/NativeBaseline.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/RasterPixels.h"
#include "plugin/Suites.h"
#include "tests/support/InProcessEngine.h"

namespace {

constexpr int kRepetitions = 5;
constexpr jint kSide = 1024;
// One byte per channel: the whole raster takes 1024 * 1024 * 4 = 4,194,304 bytes, the size of both
// the Java array and the native buffer.
constexpr jint kChannels = 4;

InProcessEngine gEngineUnderTest;
FastestTimes gNanoseconds;

// The raster of every measure, made once: its art and its wrapper, a global reference.
struct BenchRaster {
    uint32_t art = 0;
    jobject wrapper = nullptr;
};

// The static is built on the first call, from inside a benchmark, when main has already started
// the engine. As a namespace-scope object it would be built before main, with no JNIEnv to wrap
// the art with. Later calls answer the same raster, so the measures share it.
BenchRaster& benchRaster()
{
    static BenchRaster raster = [] {
        JNIEnv* env = gEngineUnderTest.env;
        BenchRaster made;
        uint32_t document = qmhost::artwork().newDocument("pixels");
        uint32_t layer = qmhost::artwork().newLayer(document, "Layer");
        made.art = qmhost::newRasterArt(qmhost::artwork().findLayer(layer)->groupArt, ColorType::Argb, kSide, kSide);
        jobject local = wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(made.art)),
                                      fromJavaHandle<AIDocumentHandle>(static_cast<jint>(document)));
        // The wrapper outlives the benchmark that happens to make it, so it is held by a global
        // reference; the local one is dropped.
        made.wrapper = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
        return made;
    }();
    return raster;
}

// Called after the time is recorded, so the check costs the measure nothing. ExceptionDescribe
// prints the pending exception and also clears it, which lets the JNI calls that follow, and the
// next benchmark, start without one.
void failOnException(benchmark::State& state, JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    state.SkipWithError(what);
}

void BM_RasterNativesBulk(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jobject raster = benchRaster().wrapper;
    jclass cls = env->GetObjectClass(raster);
    jmethodID get = env->GetMethodID(cls, "nativeGetPixels", "([BIIIII)V");
    jmethodID set = env->GetMethodID(cls, "nativeSetPixels", "([BIIIII)V");
    jbyteArray pixels = env->NewByteArray(kSide * kSide * kChannels);
    auto start = std::chrono::steady_clock::now();
    // One iteration is a full read and a full write through the same array, allocated once outside
    // the clock. BM_HostTileBulk pairs its calls the same way, so the two times can be divided.
    for (auto _ : state) {
        env->CallVoidMethod(raster, get, pixels, kChannels, 0, 0, kSide, kSide);
        env->CallVoidMethod(raster, set, pixels, kChannels, 0, 0, kSide, kSide);
    }
    gNanoseconds.record(state, "natives", start);
    failOnException(state, env, "a Raster pixel native failed");
    env->DeleteLocalRef(pixels);
    env->DeleteLocalRef(cls);
}

void BM_HostTileBulk(benchmark::State& state)
{
    AIArtHandle art = fromJavaHandle<AIArtHandle>(static_cast<jint>(benchRaster().art));
    std::vector<uint8_t> buffer(static_cast<size_t>(kSide) * kSide * kChannels);
    // The whole raster and all four channels. The same slice serves as the area in the art, the
    // tile's bounds and the area in the tile, so nothing is shifted or clipped.
    const RasterSlice slice = {0, 0, kSide, kSide, 0, kChannels};
    RasterTile tile{};
    tile.data = buffer.data();
    tile.bounds = slice;
    // Rows are packed without padding, 4096 bytes each, and channels keep their order. The byte
    // for x 3, y 2, channel 1 thus lies at 2 * 4096 + 3 * 4 + 1 = 8205.
    tile.rowBytes = kSide * kChannels;
    tile.columnBytes = kChannels;
    for (int16_t channel = 0; channel < kChannels; ++channel) tile.channelInterleave[channel] = channel;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sAIRaster->GetRasterTile(art, &slice, &tile, &slice);
        benchmark::DoNotOptimize(buffer.data());
        sAIRaster->SetRasterTile(art, &slice, &tile, &slice);
    }
    gNanoseconds.record(state, "host", start);
}

// Each call makes a new colour, which goes at once.
void BM_GetPixel(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jobject raster = benchRaster().wrapper;
    jclass cls = env->GetObjectClass(raster);
    jmethodID getPixel = env->GetMethodID(cls, "getPixel", "(II)Lcom/quillmorph/ai/Color;");
    jint x = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        jobject color = env->CallObjectMethod(raster, getPixel, x, 7);
        benchmark::DoNotOptimize(color);
        // Releasing the colour inside the loop is part of the measured time, but without it every
        // iteration would leave a local reference behind until the thread detaches.
        env->DeleteLocalRef(color);
        // The first coordinate runs from 0 to 1023 and then back to 0, so it stays inside the
        // raster however many iterations the library picks.
        x = (x + 1) % kSide;
    }
    gNanoseconds.record(state, "getPixel", start);
    failOnException(state, env, "Raster.getPixel failed");
    env->DeleteLocalRef(cls);
}

void BM_GetItemType(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jobject raster = benchRaster().wrapper;
    jclass cls = env->GetObjectClass(raster);
    jmethodID getItemType = env->GetMethodID(cls, "getItemType", "()I");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(raster, getItemType));
    gNanoseconds.record(state, "getItemType", start);
    failOnException(state, env, "Item.getItemType failed");
    env->DeleteLocalRef(cls);
}

BENCHMARK(BM_RasterNativesBulk)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostTileBulk)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetPixel)->Repetitions(kRepetitions);
BENCHMARK(BM_GetItemType)->Repetitions(kRepetitions);

// What the last line prints: one ratio per measure pair, with what it sets against what.
struct Ratio {
    const char* what;
    // A function, not a number: the table is set up before main, when no time is recorded yet.
    // main calls it after the benchmarks have run. The lambdas capture nothing, which is what lets
    // them convert to this plain pointer.
    double (*value)();
};
const Ratio kRatios[] = {
    {"Raster.nativeGetPixels+nativeSetPixels / host tile read+write, 1024 x 1024 ARGB",
     [] { return gNanoseconds["natives"] / gNanoseconds["host"]; }},
    {"Raster.getPixel / Item.getItemType", [] { return gNanoseconds["getPixel"] / gNanoseconds["getItemType"]; }},
};

}  // namespace

int main(int argc, char** argv)
{
    if (!startBenchmarkEngine(&gEngineUnderTest, QM_CORE_JAR)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string line;
    for (const Ratio& ratio : kRatios) {
        char part[160];
        // The separator is left out while the line is still empty, so only the second ratio is
        // preceded by one. A part longer than the buffer would be cut, not overrun it.
        std::snprintf(part, sizeof(part), "%s%s: %.2f", line.empty() ? "" : "; ", ratio.what, ratio.value());
        line += part;
    }
    std::printf("%s\n", line.c_str());
    stopInProcessEngine(&gEngineUnderTest);
    return 0;
}
