/*
 * Carries the Java side through its life, from starting the VM to the final destroy call, and
 * prints or reports what goes wrong on the way. The constructor has to succeed before initialize()
 * can run, since initialize() calls Java through the bindings cached at start-up. The flag
 * `initialized` decides where failures go: while it is false, a pending Java exception is printed
 * by the VM and a native failure appears in the host's alert; once it is true, both go through
 * Java. A reload lowers the flag, refills the bindings, registers the natives again and runs
 * initialize() once more.
 */
#include "engine/QuillmorphEngine.h"

#include <cstring>
#include <memory>

#include "engine/LocalFrame.h"
#include "engine/QuillmorphException.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

#include "com_quillmorph_QuillmorphEngine.h"

// The events onHandleEvent tells apart.
static_assert(QuillmorphEngine::kStartupEvent == com_quillmorph_QuillmorphEngine_EVENT_STARTUP);
static_assert(QuillmorphEngine::kShutdownEvent == com_quillmorph_QuillmorphEngine_EVENT_SHUTDOWN);
static_assert(QuillmorphEngine::kActivatedEvent == com_quillmorph_QuillmorphEngine_EVENT_ACTIVATED);
static_assert(QuillmorphEngine::kDeactivatedEvent == com_quillmorph_QuillmorphEngine_EVENT_DEACTIVATED);
static_assert(QuillmorphEngine::kAboutEvent == com_quillmorph_QuillmorphEngine_EVENT_ABOUT);

namespace {

constexpr uint32_t kSuspendedDocumentsRoom = 256;
constexpr size_t kMaxPrintedLine = 8191;
constexpr char kArtHandleKey[] = "-quillmorph-art-handle";
constexpr char kDocReflowSuspendedKey[] = "-quillmorph-doc-reflow-suspended";

}  // namespace

QuillmorphEngine::QuillmorphEngine(const char* pluginFolder)
    : JavaBindings(),
      homeFolder(copyText(pluginFolder)),
      suspendedDocuments(new SimpleArray<uint32_t>(kSuspendedDocumentsRoom))
{
    LocalFrame frame;  // pushed once the VM exists, so that it also holds what the failure path describes
    try {
        startJavaVM(frame);
    } catch (QuillmorphException* failure) {
        // The VM itself may be what failed, so env can be null here, and describe() has to cope
        // with that. gEngine is not set yet, which sends report() to the host's alert.
        JNIEnv* env = getEnv();
        std::unique_ptr<char[]> description(failure->describe(env));
        if (gPlugin) gPlugin->log("Unable to create QuillmorphEngine: %s", description.get());
        failure->report(env);
        delete failure;
        // The destructor does not run for an object whose constructor throws, so both allocations
        // are released by hand.
        delete[] homeFolder;
        delete suspendedDocuments;
        throw new StringException("Unable to create QuillmorphEngine.");
    }
    gEngine = this;
}

QuillmorphEngine::~QuillmorphEngine()
{
    JNIEnv* env = getEnv();
    if (env) {
        LocalFrame frame(env);
        try {
            callStaticVoidMethodReport(env, clsQuillmorphEngine, midQuillmorphEngineDestroy);
        } catch (QuillmorphException* failure) {
            describeAndClear(env, failure);
        }
    }
    // Cleared only after the Java call, because raising a StringException or ASErrException in
    // describeAndClear() goes through gEngine.
    gEngine = nullptr;
    delete[] homeFolder;
    delete suspendedDocuments;
}

void QuillmorphEngine::initialize()
{
    JNIEnv* env = getEnv();
    LocalFrame frame(env);
    try {
        artHandleKey = sAIDictionary->Key(kArtHandleKey);
        docReflowSuspendedKey = sAIDictionary->Key(kDocReflowSuspendedKey);
        jstring folder = env->NewStringUTF(homeFolder);
        // NewStringUTF answers null with an OutOfMemoryError pending when it fails, and this check
        // stops that null from reaching Java's init.
        throwPendingException(env);
        callStaticVoidMethod(env, clsQuillmorphEngine, midQuillmorphEngineInit, folder);
        env->DeleteLocalRef(folder);
        // Set before the startup event, so that a failure in a startup handler is already reported
        // through Java, while a failure of init above still goes to the host's alert.
        initialized = true;
        onStartup();
    } catch (QuillmorphException* failure) {
        reportAndLog(env, failure);
    } catch (...) {
        reportUnknownFailure(env);
    }
}

jobject QuillmorphEngine::reload()
{
    JNIEnv* env = resolveEnv(nullptr);
    jobject result = callStaticObjectMethodReport(env, clsLoader, midLoaderReload);
    // Lowered after the loader has run and before the bindings are replaced, so that reports made
    // in between do not call into classes being exchanged. If caching or registering throws, it
    // stays false.
    initialized = false;
    cacheJavaBindings(env);
    registerAllNatives(env);
    initialize();
    return result;
}

void QuillmorphEngine::onStartup() { callOnHandleEvent(kStartupEvent); }

void QuillmorphEngine::onShutdown() { callOnHandleEvent(kShutdownEvent); }

void QuillmorphEngine::println(JNIEnv* env, const char* text)
{
    env = resolveEnv(env);
    // Longer text is cut: 10000 bytes print as the first 8191, and the buffer has one more byte
    // for the terminator.
    size_t length = strnlen(text, kMaxPrintedLine);
    std::unique_ptr<char[]> line(new char[length + 1]);
    std::memcpy(line.get(), text, length);
    line[length] = '\0';
    jstring string = env->NewStringUTF(line.get());
    throwPendingException(env);
    jobject out = env->GetStaticObjectField(clsSystem, fidSystemOut);
    callVoidMethodReport(env, out, midPrintStreamPrintln, string);
    env->DeleteLocalRef(out);
    env->DeleteLocalRef(string);
}

void QuillmorphEngine::reportJavaException(JNIEnv* env)
{
    env = resolveEnv(env);
    if (!initialized) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return;
    }
    jthrowable pending = env->ExceptionOccurred();
    if (!pending) return;
    // JNI forbids calling a Java method while an exception is pending, so it is cleared first and
    // passed on as an ordinary argument.
    env->ExceptionClear();
    callStaticVoidMethod(env, clsQuillmorphEngine, midQuillmorphEngineReportError, pending);
    env->DeleteLocalRef(pending);
}

void QuillmorphEngine::describeAndClear(JNIEnv* env, QuillmorphException* failure)
{
    if (env) {
        failure->raiseInJava(env);
        // A plain QuillmorphException raises nothing, so there may be nothing to print.
        if (env->ExceptionCheck()) env->ExceptionDescribe();
        env->ExceptionClear();
    }
    delete failure;
}
