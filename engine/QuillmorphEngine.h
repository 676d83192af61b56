// The engine: the one object through which natives and host callbacks reach Java. It owns the VM
// pointer, the plug-in folder, the binding cache and the documents whose text reflow it suspended.
#pragma once

#include <jni.h>

#include <cstdint>

#include "engine/JavaBindings.h"
#include "engine/SimpleArray.h"
#include "sdk/ASTypes.h"

class LocalFrame;
class QuillmorphException;

class QuillmorphEngine : public JavaBindings {
public:
    // Engine events sent to Java.
    enum Event { kStartupEvent = 0, kShutdownEvent = 1, kActivatedEvent = 2, kDeactivatedEvent = 3, kAboutEvent = 4 };

    // Starts the VM, initialises the loader, caches the bindings and registers the natives; throws a
    // StringException "Unable to create QuillmorphEngine." after reporting what failed.
    explicit QuillmorphEngine(const char* pluginFolder);
    ~QuillmorphEngine();
    QuillmorphEngine(const QuillmorphEngine&) = delete;
    QuillmorphEngine& operator=(const QuillmorphEngine&) = delete;

    // Starts the Java side; never throws.
    void initialize();
    // Reloads the Java side; returns what Loader.reload() returned (a local reference, maybe null).
    jobject reload();
    bool isInitialized() const { return initialized; }
    const char* getHomeFolder() const { return homeFolder; }
    // The documents whose text reflow the engine holds suspended, in the order it suspended them.
    SimpleArray<uint32_t>& getSuspendedDocuments() { return *suspendedDocuments; }
    void onStartup();
    void onShutdown();

    // The JNI call layer. A null env stands for the calling thread's, attached on every call.
    JNIEnv* getEnv();
    jclass findClass(JNIEnv* env, const char* className);
    jclass loadClass(JNIEnv* env, const char* className);
    jmethodID getMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jmethodID getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jmethodID getConstructorID(JNIEnv* env, jclass cls, const char* signature);
    jfieldID getFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jfieldID getStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jobject newObject(JNIEnv* env, jclass cls, jmethodID constructor, ...);
    // The throwing form's rule, also for direct field and array access: a pending Java exception is
    // cleared and thrown as a JThrowableException.
    static void throwPendingException(JNIEnv* env);
    // Leaves a com/quillmorph/QuillmorphException pending for the native's return.
    void throwException(JNIEnv* env, const char* message);

    jobject getObjectField(JNIEnv* env, jobject object, jfieldID field);
    jint getIntField(JNIEnv* env, jobject object, jfieldID field);
    void setIntField(JNIEnv* env, jobject object, jfieldID field, jint value);
    jobject getStaticObjectField(JNIEnv* env, jclass cls, const char* name, const char* signature);

    // The throwing form: a null object or class is refused before the call with Java's
    // NullPointerException, and a Java exception the call leaves pending becomes a JThrowableException;
    // both reach the caller as a JThrowableException.
    void callVoidMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jobject callObjectMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jboolean callBooleanMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jint callIntMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jfloat callFloatMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jdouble callDoubleMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    void callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jobject callStaticObjectMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jint callStaticIntMethod(JNIEnv* env, jclass cls, jmethodID method, ...);

    // The reporting form: a Java exception the call leaves pending is reported and cleared.
    void callVoidMethodReport(JNIEnv* env, jobject object, jmethodID method, ...);
    void callStaticVoidMethodReport(JNIEnv* env, jclass cls, jmethodID method, ...);
    jobject callStaticObjectMethodReport(JNIEnv* env, jclass cls, jmethodID method, ...);
    jboolean callStaticBooleanMethodReport(JNIEnv* env, jclass cls, jmethodID method, ...);

    // Prints one line on Java's System.out.
    void println(JNIEnv* env, const char* text);
    // Hands a pending Java exception to QuillmorphEngine.reportError, or to the VM before the engine
    // is initialised.
    void reportJavaException(JNIEnv* env);
    // Where a failure must not escape: has the VM print it, clears it and deletes it.
    void describeAndClear(JNIEnv* env, QuillmorphException* failure);

    void cacheJavaBindings(JNIEnv* env);
    void registerAllNatives(JNIEnv* env);
    void registerClassNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods, int count);

    // Host events delivered to Java.
    ASErr selectionChanged();
    ASErr documentClosed(void* document);
    ASErr afterUndo();
    ASErr afterRedo();
    ASErr beforeClear();
    ASErr afterRevert();
    ASErr toolHandleEvent(const char* selector, void* message);
    ASErr liveEffectEditParameters(void* message);
    ASErr liveEffectCalculate(void* message);
    ASErr liveEffectGetInputType(void* message);
    ASErr menuItemExecute(void* message);
    ASErr menuItemUpdate(void* message, int32_t inArtwork, int32_t isSelected, int32_t isTrue);
    ASErr timerExecute(void* message);
    ASErr annotatorDraw(void* message);
    ASErr annotatorInvalidate(void* message);
    ASErr callOnHandleEvent(int event);
    // Key events: Java's answer whether it swallowed the key; false when the call failed.
    bool callOnHandleKeyEvent(int type, int virtualKey, jchar character, int modifiers);

    // The bridges of the dialog-manager callbacks. callOnNotify has no guard of its own: a native
    // failure reaches the calling procedure. Track and draw answer true when they fail, so that the
    // host's own handling runs.
    void callOnNotify(JNIEnv* env, jobject handler, ADMNotifierRef notifier);
    void callOnNotify(JNIEnv* env, jobject handler, const char* notifierType);
    void callOnDestroy(JNIEnv* env, jobject handler);
    bool callOnTrack(JNIEnv* env, jobject handler, ADMTrackerRef tracker);
    bool callOnDraw(JNIEnv* env, jobject handler, ADMDrawerRef drawer);
    // The parameter context stored under "context" in a live effect's parameter map; 0 without one,
    // and for a null map.
    jint getParametersContext(JNIEnv* env, jobject parameters);

    // The loader, found before the binding cache is filled.
    jclass clsLoader = nullptr;
    jmethodID midLoaderInit = nullptr;
    jmethodID midLoaderReload = nullptr;
    jmethodID midLoaderLoadClass = nullptr;

    AIDictKey artHandleKey = nullptr;
    AIDictKey docReflowSuspendedKey = nullptr;

private:
    void startJavaVM(LocalFrame& frame);
    void createJavaVM(JNIEnv** env);
    void findLoader(JNIEnv* env);
    JNIEnv* resolveEnv(JNIEnv* env);
    // The reporting form's rule.
    void reportPendingException(JNIEnv* env);
    // Puts `fresh` (already global, may be null) in `slot`, deleting the global reference it held.
    template <class Reference>
    void replaceGlobalRef(JNIEnv* env, Reference& slot, Reference fresh)
    {
        if (slot) env->DeleteGlobalRef(slot);
        slot = fresh;
    }
    // A global reference in place of a local one, which is deleted.
    jobject takeGlobalRef(JNIEnv* env, jobject local);

    JavaVM* vm = nullptr;
    char* homeFolder = nullptr;
    bool initialized = false;
    SimpleArray<uint32_t>* suspendedDocuments = nullptr;
};

extern QuillmorphEngine* gEngine;
