// What a tool event costs against a timer tick, both through the plug-in's dispatcher into Java in
// one process: 10,000 "AI Tool" drags of a script tool whose handler answers 0, and 10,000 ticks
// of a script timer, each after a warm-up. The last line printed holds the ratio of the tool
// events' time to the ticks', and that of the last 1,000 tool events to the first 1,000, which
// stays near 1 unless something piles up from event to event.
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/HandleConversion.h"
#include "sdk/AIMessages.h"
#include "sdk/SPMessages.h"
#include "tests/support/InProcessEngine.h"

namespace {

constexpr int kEvents = 10000;
constexpr int kWarmUp = 1000;
constexpr int kChunk = 1000;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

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

// The Java side's handlers record and print what reaches them unless told not to: a benchmark times
// the delivery.
bool stopJavaRecords(JNIEnv* env)
{
    jclass engineClass = coreClass(env, "com/quillmorph/QuillmorphEngine");
    jfieldID recording = engineClass ? env->GetStaticFieldID(engineClass, "recordingCalls", "Z") : nullptr;
    if (recording) env->SetStaticBooleanField(engineClass, recording, JNI_FALSE);
    bool stopped = !env->ExceptionCheck() && recording;
    env->ExceptionClear();
    if (engineClass) env->DeleteLocalRef(engineClass);
    return stopped;
}

// A script's tool and timer, made through their natives as a script makes them.
bool makeScriptObjects(JNIEnv* env, jint* tool, jint* timer)
{
    jclass toolClass = coreClass(env, "com/quillmorph/ai/Tool");
    jclass timerClass = coreClass(env, "com/quillmorph/qm/Timer");
    jstring title = env->NewStringUTF("Bench tool");
    *tool = env->CallStaticIntMethod(toolClass, env->GetStaticMethodID(toolClass, "nativeCreate", "(Ljava/lang/String;IIII)I"),
                                     title, 0, 0, 0, 0);
    *timer = env->CallStaticIntMethod(timerClass, env->GetStaticMethodID(timerClass, "nativeCreate", "(Ljava/lang/String;I)I"),
                                      title, 1);
    bool made = !env->ExceptionCheck() && *tool && *timer;
    env->ExceptionClear();
    for (jobject local : {static_cast<jobject>(title), static_cast<jobject>(toolClass), static_cast<jobject>(timerClass)})
        env->DeleteLocalRef(local);
    return made;
}

// The nanoseconds of each chunk of `count` deliveries.
std::vector<double> timeChunks(int count, const std::function<ASErr()>& deliver, bool* failed)
{
    std::vector<double> chunks;
    for (int done = 0; done < count; done += kChunk) {
        auto start = Clock::now();
        for (int i = 0; i < kChunk; ++i) *failed = deliver() != kNoErr || *failed;
        chunks.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return chunks;
}

double sum(const std::vector<double>& values)
{
    double total = 0;
    for (double value : values) total += value;
    return total;
}

}  // namespace

int main()
{
    InProcessEngine engine;
    if (!startBenchmarkEngine(&engine, QM_CORE_JAR)) return 1;
    jint tool = 0;
    jint timer = 0;
    if (!stopJavaRecords(engine.env) || !makeScriptObjects(engine.env, &tool, &timer)) {
        std::fprintf(stderr, "cannot make the script's tool and timer\n");
        return 1;
    }
    QuillmorphPlugin& plugin = *engine.plugin;
    AIEventRecord event{};
    AIToolMessage drag{};
    drag.tool = fromJavaHandle<AIToolHandle>(tool);
    drag.cursor = {100, 100};
    drag.event = &event;
    AITimerMessage tick{};
    tick.timer = fromJavaHandle<AITimerHandle>(timer);
    auto dragOnce = [&] {
        drag.cursor.x += 1;
        return plugin.handleMessage(kAIToolCaller, kToolMouseDragSelector, &drag);
    };
    auto tickOnce = [&] { return plugin.handleMessage(kAITimerCaller, kAIGoSelector, &tick); };

    bool failed = false;
    timeChunks(kWarmUp, dragOnce, &failed);
    timeChunks(kWarmUp, tickOnce, &failed);
    // The fastest round of each: the machine's other work only ever adds time.
    double toolTime = 0, tickTime = 0, firstChunk = 0, lastChunk = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> drags = timeChunks(kEvents, dragOnce, &failed);
        std::vector<double> ticks = timeChunks(kEvents, tickOnce, &failed);
        if (round == 0 || sum(drags) < toolTime) {
            toolTime = sum(drags);
            firstChunk = drags.front();
            lastChunk = drags.back();
        }
        tickTime = round == 0 ? sum(ticks) : std::min(tickTime, sum(ticks));
    }
    if (failed) {
        std::fprintf(stderr, "the plug-in answered an event with an error\n");
        return 1;
    }
    std::printf("%d tool events: %.0f ns each; %d timer ticks: %.0f ns each\n", kEvents, toolTime / kEvents, kEvents,
                tickTime / kEvents);
    std::printf("tool events / timer ticks: %.2f; last 1000 tool events / first 1000: %.2f\n", toolTime / tickTime,
                lastChunk / firstChunk);
    stopInProcessEngine(&engine);
    return 0;
}
