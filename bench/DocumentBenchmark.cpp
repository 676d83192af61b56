// What the natives of a document and its views cost, in one process: DocumentView.artworkToView(FF)
// against a native that does nothing, and a rectangle made in a document that fills up. Each measure pair adds its ratio to kRatios, and the last line
// printed holds them all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/NativeBaseline.h"
#include "engine/DocumentSwitch.h"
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

// Rectangles through Document.nativeCreateRectangle, the first batch into an empty document and the
// second into the same one: a shape must not cost more in a fuller document.
constexpr int64_t kFirstShapes = 1000;
constexpr int64_t kMoreShapes = 10000;

std::string shapesMeasure(int64_t count) { return "shapes" + std::to_string(count); }

// Nanoseconds per rectangle of `count` more rectangles; 0 when one was not made. Each Path returned
// goes at once.
double createRectangles(JNIEnv* env, jobject document, jmethodID createRectangle, jobject rectangle, int64_t count)
{
    auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < count; ++i) {
        jobject path = env->CallObjectMethod(document, createRectangle, rectangle);
        if (!path || env->ExceptionCheck()) return 0;
        env->DeleteLocalRef(path);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(count);
}

// Each repetition in a new document of its own, as a script makes one and works in it.
void BM_CreateRectangles(benchmark::State& state)
{
    JNIEnv* env = gEngineUnderTest.env;
    jclass documentClass = coreClass(env, "com/quillmorph/ai/Document");
    jmethodID createRectangle = env->GetMethodID(documentClass, "nativeCreateRectangle",
                                                 "(Lcom/quillmorph/ai/Rectangle;)Lcom/quillmorph/ai/Path;");
    jclass rectangleClass = coreClass(env, "com/quillmorph/ai/Rectangle");
    jobject rectangle = env->NewObject(rectangleClass, env->GetMethodID(rectangleClass, "<init>", "(DDDD)V"), 10.0,
                                       20.0, 80.0, 30.0);
    for (auto _ : state) {
        const uint32_t made = qmhost::artwork().newDocument("shapes");
        qmhost::artwork().newLayer(made, "Layer 1");
        const auto document = fromJavaHandle<AIDocumentHandle>(static_cast<jint>(made));
        gWorkingDocument = gActiveDocument = document;
        jobject wrapper = wrapDocumentHandle(env, document);
        for (int64_t count : {kFirstShapes, kMoreShapes}) {
            const double perShape = createRectangles(env, wrapper, createRectangle, rectangle, count);
            if (perShape == 0) {
                env->ExceptionDescribe();
                state.SkipWithError("Document.nativeCreateRectangle made no rectangle");
                break;
            }
            gNanoseconds.keep(state, shapesMeasure(count), perShape);
        }
        env->DeleteLocalRef(wrapper);
    }
    env->DeleteLocalRef(rectangle);
    env->DeleteLocalRef(rectangleClass);
    env->DeleteLocalRef(documentClass);
}

BENCHMARK(BM_NoOpNative)->Repetitions(kRepetitions);
BENCHMARK(BM_ArtworkToView)->Repetitions(kRepetitions);
// One iteration a repetition: each is the same two batches into a new document.
BENCHMARK(BM_CreateRectangles)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

// What the last line prints: one ratio per measure pair, with what it sets against what.
struct Ratio {
    const char* what;
    double (*value)();
};
const Ratio kRatios[] = {
    {"DocumentView.artworkToView(FF) / no-op native", [] { return gNanoseconds["artworkToView"] / gNanoseconds["noop"]; }},
    {"per-shape cost, 10000 / 1000 rectangles",
     [] { return gNanoseconds[shapesMeasure(kMoreShapes)] / gNanoseconds[shapesMeasure(kFirstShapes)]; }},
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
