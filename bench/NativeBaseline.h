// What the benchmarks of natives share: the fastest time of each measure over its repetitions, the
// core classes as the plug-in sees them, and a native that does nothing, com.quillmorph.bench.NoOp.call() (in the core jar with the bench probe),
// which a thin native's cost is set against.
#pragma once

#include <benchmark/benchmark.h>
#include <jni.h>

#include <chrono>
#include <map>
#include <string>

class FastestTimes {
public:
    // The time per iteration since `start`, divided by `perIteration` units (shapes, segments), under
    // the name. The fastest repetition is kept: the machine's other work only ever adds time.
    double record(benchmark::State& state, const std::string& name, std::chrono::steady_clock::time_point start,
                  double perIteration = 1)
    {
        double nanoseconds = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(state.iterations()) / perIteration;
        keepFastest(name, nanoseconds);
        state.counters["ns"] = nanoseconds;
        return nanoseconds;
    }

    // A time the benchmark measured itself, already per unit, for an iteration that holds several
    // measures; its counter is named after the measure.
    void keep(benchmark::State& state, const std::string& name, double nanoseconds)
    {
        keepFastest(name, nanoseconds);
        state.counters["ns " + name] = nanoseconds;
    }

    // 0 for a measure that did not run.
    double operator[](const std::string& name) const
    {
        auto known = fastest.find(name);
        return known == fastest.end() ? 0 : known->second;
    }

private:
    void keepFastest(const std::string& name, double nanoseconds)
    {
        auto known = fastest.find(name);
        if (known == fastest.end() || nanoseconds < known->second) fastest[name] = nanoseconds;
    }

    std::map<std::string, double> fastest;
};

// A core class, as the plug-in's loader gives it; a local reference, null when the jar has none.
inline jclass coreClass(JNIEnv* env, const char* slashName)
{
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    jmethodID loadClass = env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(slashName);
    auto cls = static_cast<jclass>(env->CallStaticObjectMethod(loader, loadClass, name));
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(loader);
    return cls;
}

namespace native_baseline {

inline jint noOp(JNIEnv*, jobject) { return 0; }

}  // namespace native_baseline

// The no-op native's cost per call, recorded under `name`.
inline void timeNoOpNative(benchmark::State& state, JNIEnv* env, FastestTimes& times, const std::string& name)
{
    jclass cls = coreClass(env, "com/quillmorph/bench/NoOp");
    if (!cls) {
        state.SkipWithError("the core jar holds no com.quillmorph.bench.NoOp");
        return;
    }
    const JNINativeMethod method = {const_cast<char*>("call"), const_cast<char*>("()I"),
                                    reinterpret_cast<void*>(native_baseline::noOp)};
    env->RegisterNatives(cls, &method, 1);
    jobject probe = env->AllocObject(cls);
    jmethodID call = env->GetMethodID(cls, "call", "()I");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(env->CallIntMethod(probe, call));
    times.record(state, name, start);
    env->DeleteLocalRef(probe);
    env->DeleteLocalRef(cls);
}
