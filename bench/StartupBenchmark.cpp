// Start-up cost: from the Startup message to an initialised engine, against a baseline that only
// creates a VM with the same options and has the loader find the same classes. A VM can be created
// once per process, so every measurement runs in a fresh child process of this program; the last
// line printed is the ratio of the medians.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <jni.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/NativeClasses.h"
#include "host/Host.h"
#include "host/PluginFolder.h"
#include "sdk/AISuites.h"

// Handed to posix_spawn so that the child runs with this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Used for the plug-in's folder and for the baseline's VM alike. If the two differed, the ratio
// would also measure the options.
const std::vector<std::string> kJvmOptions = {"-Djava.awt.headless=true", "-Dfile.encoding=UTF-8"};

// The classes the binding cache looks up, besides those it registers natives for.
const char* const kCachedClassNames[] = {
    "java/lang/Object",
    "java/lang/System",
    "java/io/PrintStream",
    "java/lang/Class",
    "java/lang/String",
    "java/lang/Number",
    "java/lang/Integer",
    "java/lang/Float",
    "java/lang/Double",
    "java/lang/Boolean",
    "java/io/File",
    "java/util/Collection",
    "java/util/Map",
    "java/util/ArrayList",
    "java/util/Set",
    "java/util/Iterator",
    "java/lang/OutOfMemoryError",
    "java/awt/Color",
    "java/awt/color/ICC_Profile",
    "com/quillmorph/QuillmorphEngine",
    "com/quillmorph/QuillmorphException",
    "com/quillmorph/CommitManager",
    "com/quillmorph/ai/NativeObject",
    "com/quillmorph/ai/DocumentObject",
    "com/quillmorph/ai/Document",
    "com/quillmorph/ai/Dictionary",
    "com/quillmorph/ai/Tool",
    "com/quillmorph/ai/Point",
    "com/quillmorph/ai/Rectangle",
    "com/quillmorph/ai/Size",
    "com/quillmorph/ai/Matrix",
    "com/quillmorph/ai/Color",
    "com/quillmorph/ai/GrayColor",
    "com/quillmorph/ai/RGBColor",
    "com/quillmorph/ai/CMYKColor",
    "com/quillmorph/ai/GradientColor",
    "com/quillmorph/ai/PatternColor",
    "com/quillmorph/ai/Item",
    "com/quillmorph/ai/ItemList",
    "com/quillmorph/ai/Path",
    "com/quillmorph/ai/CompoundPath",
    "com/quillmorph/ai/TextItem",
    "com/quillmorph/ai/TextRange",
    "com/quillmorph/ai/TextStory",
    "com/quillmorph/ai/PathStyle",
    "com/quillmorph/ai/FillStyle",
    "com/quillmorph/ai/StrokeStyle",
    "com/quillmorph/ai/CharacterStyle",
    "com/quillmorph/ai/ParagraphStyle",
    "com/quillmorph/ai/Group",
    "com/quillmorph/ai/Raster",
    "com/quillmorph/ai/PlacedFile",
    "com/quillmorph/ai/PlacedSymbol",
    "com/quillmorph/ai/Tracing",
    "com/quillmorph/ai/Layer",
    "com/quillmorph/ai/GradientStop",
    "com/quillmorph/ai/Artboard",
    "com/quillmorph/ai/LiveEffect",
    "com/quillmorph/qm/Timer",
    "com/quillmorph/ai/Annotator",
    "com/quillmorph/ai/HitResult",
    "com/quillmorph/ai/FileFormat",
    "com/quillmorph/ui/NativeObject",
    "com/quillmorph/ui/Rectangle",
    "com/quillmorph/ui/Point",
    "com/quillmorph/ui/Size",
    "com/quillmorph/ui/Dialog",
    "com/quillmorph/ui/PopupDialog",
    "com/quillmorph/ui/DialogGroupInfo",
    "com/quillmorph/ui/Drawer",
    "com/quillmorph/ui/FontInfo",
    "com/quillmorph/ui/Image",
    "com/quillmorph/ui/ListItem",
    "com/quillmorph/ui/HierarchyList",
    "com/quillmorph/ui/ListEntry",
    "com/quillmorph/ui/HierarchyListEntry",
    "com/quillmorph/ui/NotificationHandler",
    "com/quillmorph/ui/Tracker",
    "com/quillmorph/ui/MenuItem",
};

// Set by main in the parent only; the child modes return before that and start no processes of
// their own.
std::string gSelf;

// Answers the plug-in's path inside a new temporary folder, which the caller removes through the
// parent path. On failure the process exits with 1, which runChild in the parent sees as a failed
// child. The baseline asks for no library, since it needs the jars alone.
std::string layOutFolder(bool withLibrary)
{
    std::string folder = qmhost::makeTemporaryFolder("qmbench");
    qmhost::PluginFolderLayout layout;
    if (withLibrary) layout.library = QM_PLUGIN_LIBRARY;
    layout.loaderJar = QM_LOADER_JAR;
    layout.coreJar = QM_CORE_JAR;
    layout.jvmOptions = kJvmOptions;
    std::string error;
    std::string plugin = qmhost::layOutPluginFolder(folder, layout, &error);
    if (plugin.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return plugin;
}

double elapsedMicroseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Laying out the folder, filling the registry and loading the plug-in happen before the clock
// starts, so the time covers the Startup message and the application-started notifier alone. The
// error checks wait until the time is taken.
int measurePlugin()
{
    std::string plugin = layOutFolder(true);
    qmhost::Host& host = qmhost::Host::instance();
    host.fillJavaRegistry(QM_JDK_HOME);
    std::string error;
    // The comma prints the message first and then makes 1 the returned value, which becomes the
    // exit code.
    if (!host.loadPlugin(plugin, &error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    Clock::time_point start = Clock::now();
    ASErr startup = host.startup();
    ASErr started = host.fireNotifier(kAIApplicationStartedNotifier);
    double micros = elapsedMicroseconds(start);
    if (startup != kNoErr || started != kNoErr) return std::fprintf(stderr, "start-up failed\n"), 1;
    // Has to stay the last thing printed to standard output, because runChild reads the last line.
    std::printf("%.0f\n", micros);
    std::filesystem::remove_all(std::filesystem::path(plugin).parent_path());
    return 0;
}

void loadClassThroughLoader(JNIEnv* env, jclass loader, jmethodID loadClass, const char* name)
{
    jstring text = env->NewStringUTF(name);
    jobject found = env->CallStaticObjectMethod(loader, loadClass, text);
    // A class that cannot be loaded leaves an exception pending, and most JNI calls are not
    // allowed while one is. Clearing it lets the rest of the list go on.
    env->ExceptionClear();
    if (found) env->DeleteLocalRef(found);
    env->DeleteLocalRef(text);
}

int measureBaseline()
{
    std::string plugin = layOutFolder(false);
    std::string folder = std::filesystem::path(plugin).parent_path().string() + "/";
    // parent_path drops the trailing slash, so folder gets it back above and these paths can be
    // appended directly.
    std::string classPath = "-Djava.class.path=" + folder + "Core/Java/loader.jar";
    std::string libraryPath = "-Djava.library.path=" + folder + "Core/Java/lib";
    // The clock starts before the VM library is opened, so the baseline pays for loading it as
    // well as for creating the VM.
    Clock::time_point start = Clock::now();
    void* jvm = dlopen(QM_JDK_HOME "/lib/server/libjvm.so", RTLD_NOW | RTLD_GLOBAL);
    auto create = jvm ? reinterpret_cast<jint (*)(JavaVM**, void**, void*)>(dlsym(jvm, "JNI_CreateJavaVM")) : nullptr;
    if (!create) return std::fprintf(stderr, "no VM library\n"), 1;
    std::vector<std::string> texts = {classPath, libraryPath};
    texts.insert(texts.end(), kJvmOptions.begin(), kJvmOptions.end());
    std::vector<JavaVMOption> options;
    // The options point into the strings of texts, so every string has to be in place before the
    // first c_str is taken, and texts has to live until the VM is created. A later insertion could
    // move them.
    for (const std::string& option : texts) options.push_back({const_cast<char*>(option.c_str()), nullptr});
    // JNI_TRUE tells the VM to ignore options it does not recognise instead of refusing to start.
    JavaVMInitArgs arguments{JNI_VERSION_1_4, static_cast<jint>(options.size()), options.data(), JNI_TRUE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &arguments) < 0) return std::fprintf(stderr, "no VM\n"), 1;
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    jmethodID init = env->GetStaticMethodID(loader, "init", "(Ljava/lang/String;)V");
    jmethodID loadClass = env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring folderText = env->NewStringUTF(folder.c_str());
    env->CallStaticVoidMethod(loader, init, folderText);
    for (const char* name : kCachedClassNames) loadClassThroughLoader(env, loader, loadClass, name);
// QM_NATIVE_CLASSES expands this once per entry, and only the class name is used. A class added to
// that list thus joins the baseline by itself, whereas kCachedClassNames has to be kept up by
// hand.
#define QM_LOAD_REGISTERED(id, className, natives) loadClassThroughLoader(env, loader, loadClass, className);
    QM_NATIVE_CLASSES(QM_LOAD_REGISTERED)
#undef QM_LOAD_REGISTERED
    double micros = elapsedMicroseconds(start);
    std::printf("%.0f\n", micros);
    std::filesystem::remove_all(folder);
    return 0;
}

// Runs this program in `mode` in a fresh process and answers the microseconds it measured.
double runChild(const char* mode)
{
    int output[2];
    if (pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string childMode = mode;
    char* argv[] = {gSelf.data(), childMode.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, gSelf.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must be closed before reading: while it is open, read never
    // reports the end and the loop below would hang.
    close(output[1]);
    std::string text;
    char buffer[256];
    // Output is drained before waiting for the child. The other way round, a child that prints
    // more than the pipe holds would block on its write while the parent blocked in waitpid.
    for (ssize_t got; (got = read(output[0], buffer, sizeof(buffer))) > 0;) text.append(buffer, got);
    close(output[0]);
    int status = 0;
    // posix_spawn returns its error, and the test stops there, so no wait is made for a child that
    // never started. A signal or a non-zero exit code also gives -1.
    if (spawned != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    // The Java side prints too; the measurement is the child's last line.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // From "init done\n41250\n" this takes 41250. With a single line rfind finds nothing, and npos
    // + 1 wraps to 0, so the whole text is read.
    return std::atof(text.substr(text.rfind('\n') + 1).c_str());
}

std::vector<double> gPluginTimes;
std::vector<double> gBaselineTimes;

void measureInChildren(benchmark::State& state, const char* mode, std::vector<double>& times)
{
    for (auto _ : state) {
        double micros = runChild(mode);
        if (micros < 0) {
            state.SkipWithError("the child process failed");
            // SkipWithError does not leave the loop by itself. Times already gathered stay in the
            // list and still count towards the median.
            break;
        }
        times.push_back(micros);
        // The library wants seconds: 41,250 microseconds become 0.04125. Only the child's own
        // figure is reported, not the cost of spawning it.
        state.SetIterationTime(micros / 1e6);
    }
}

void BM_PluginStartup(benchmark::State& state) { measureInChildren(state, "--child-plugin", gPluginTimes); }
void BM_BaselineStartup(benchmark::State& state) { measureInChildren(state, "--child-baseline", gBaselineTimes); }

// A fixed count, so the library does not search for one by starting more children. Being odd, it
// gives a true middle: index 7 of 15 sorted values.
constexpr int kRuns = 15;
BENCHMARK(BM_BaselineStartup)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluginStartup)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// Takes a copy, so sorting leaves the caller's order alone. For an even count it picks the upper
// of the two middle values; for an empty list it answers 0.
double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // The child modes are handled before the benchmark library sees the arguments, and their
    // result is the exit code runChild checks.
    if (argc == 2 && std::strcmp(argv[1], "--child-plugin") == 0) return measurePlugin();
    if (argc == 2 && std::strcmp(argv[1], "--child-baseline") == 0) return measureBaseline();
    // The resolved path of the running program, so children can be started whatever the working
    // directory or argv[0] was.
    gSelf = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double baseline = median(gBaselineTimes);
    double plugin = median(gPluginTimes);
    std::printf("median start-up %.1f ms, baseline %.1f ms\n", plugin / 1000, baseline / 1000);
    // A baseline that gathered no times has a median of 0, and the ratio is then printed as 0.00
    // instead of being divided.
    std::printf("start-up / baseline: %.2f\n", baseline > 0 ? plugin / baseline : 0.0);
    return 0;
}
