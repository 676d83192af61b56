// The engine in the test's own process: exceptions on their way into Java, the two forms of calls
// into Java, reports, initialisation, reload, registration and destruction.
#include <functional>
#include <stdexcept>

#include "engine/NativeGuard.h"
#include "tests/support/EngineFixture.h"

namespace {

using EngineTest = EngineFixture;

// Asks Java for the text through Throwable.getMessage, so the caller must clear a pending
// exception first; JNI allows almost no call while one is pending. The reference passed in stays
// the caller's, and only the two locals made here are deleted.
std::string messageOf(JNIEnv* env, jthrowable pending)
{
    jclass throwable = env->FindClass("java/lang/Throwable");
    auto message = static_cast<jstring>(
        env->CallObjectMethod(pending, env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;")));
    // The answer is not used. A VM that checks its JNI calls wants an exception check between a
    // call into Java and the next JNI function.
    env->ExceptionCheck();
    std::string text = javaText(env, message);
    // getMessage may answer null, hence the test before each delete. The casts give the braced
    // list one element type.
    for (jobject local : {static_cast<jobject>(message), static_cast<jobject>(throwable)})
        if (local) env->DeleteLocalRef(local);
    return text;
}

// Builds the exception without throwing it, so nothing is pending afterwards. The caller owns the
// local reference it gets back.
jobject newRuntimeException(JNIEnv* env, const char* message)
{
    jclass runtime = env->FindClass("java/lang/RuntimeException");
    jstring text = env->NewStringUTF(message);
    jobject exception = env->NewObject(runtime, env->GetMethodID(runtime, "<init>", "(Ljava/lang/String;)V"), text);
    env->ExceptionCheck();
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(runtime);
    return exception;
}

// One failure for the guard and what Java should see of it. The function is a plain pointer, so
// the lambdas in the table can capture nothing and get the engine as a parameter.
struct GuardCase {
    const char* what;
    void (*fail)(QuillmorphEngine* engine);
    const char* javaClass;
    std::string message;
};

// Runs each failure inside guardNative and then inspects the Java exception that is left pending.
// The class and the whole message are compared, including the line end that the host error texts
// carry.
TEST_F(EngineTest, TheNativeGuardRaisesEachFailureInJavaWithItsClassAndMessage)
{
    // Three cases throw pointers, while ATE::Exception and std::runtime_error are thrown by value,
    // so the guard must catch both kinds. The first case also shows the formatting: "Cannot %s:
    // %d" with "open" and 7 becomes "Cannot open: 7". A text engine error of 9 reads just like a
    // host error of 9.
    const GuardCase cases[] = {
        {"a formatted message", [](QuillmorphEngine*) { throw new StringException("Cannot %s: %d", "open", 7); },
         "com/quillmorph/QuillmorphException", "Cannot open: 7"},
        {"a host error", [](QuillmorphEngine*) { throw new ASErrException(-42); }, "com/quillmorph/QuillmorphException",
         "ASErrException -42\n"},
        {"a text engine error", [](QuillmorphEngine*) { throw ATE::Exception(9); }, "com/quillmorph/QuillmorphException",
         "ASErrException 9\n"},
        {"an exception class",
         [](QuillmorphEngine* engine) { throw new JThrowableClassException(engine->clsOutOfMemoryError); },
         "java/lang/OutOfMemoryError", "(null)"},
        {"anything else", [](QuillmorphEngine*) { throw std::runtime_error("no"); }, "com/quillmorph/QuillmorphException",
         "Unknown error"},
    };
    for (const GuardCase& guardCase : cases) {
        SCOPED_TRACE(guardCase.what);
        // The body would return 1 if the failure did not leave it, so a result of -1 can only be
        // the neutral value handed to the guard.
        jint result = guardNative(env, jint{-1}, [&]() -> jint {
            guardCase.fail(engine);
            return 1;
        });
        EXPECT_EQ(result, -1) << "the native answers its neutral result";
        jthrowable pending = env->ExceptionOccurred();
        // This has to stop the test, because IsInstanceOf answers true for a null object and the
        // class check below would then pass without any exception.
        ASSERT_NE(pending, nullptr);
        // Cleared before the class lookup and messageOf, which call into the VM. The local
        // reference from ExceptionOccurred stays usable after the clear.
        env->ExceptionClear();
        jclass expected = findCoreClass(env, guardCase.javaClass);
        EXPECT_TRUE(env->IsInstanceOf(pending, expected));
        EXPECT_EQ(messageOf(env, pending), guardCase.message);
        env->DeleteLocalRef(expected);
        env->DeleteLocalRef(pending);
    }
}

// Follows a Java failure in both directions. First parseInt("x") fails in Java and arrives here as
// a C++ exception; then a C++ exception that carries a Java object passes the guard and must come
// out as that very object, not as a copy or a wrapper.
TEST_F(EngineTest, AJavaExceptionCrossesNativeCodeAndIsRethrownAsTheSameObject)
{
    jobject boom = newRuntimeException(env, "boom");
    jclass integer = env->FindClass("java/lang/Integer");
    jmethodID parseInt = env->GetStaticMethodID(integer, "parseInt", "(Ljava/lang/String;)I");
    jstring notANumber = env->NewStringUTF("x");
    try {
        engine->callStaticIntMethod(env, integer, parseInt, notANumber);
        ADD_FAILURE() << "the throwing form did not throw";
    } catch (QuillmorphException* failure) {
        // Checked before description is called, since that needs an environment with nothing
        // pending.
        EXPECT_FALSE(env->ExceptionCheck()) << "the throwing form clears what it takes";
        EXPECT_NE(description(failure, env).find("java.lang.NumberFormatException"), std::string::npos);
        // The engine's exceptions are thrown as pointers, so whoever catches one and does not pass
        // it on has to delete it.
        delete failure;
    }

    // The exception gets a local reference of its own. That leaves boom valid for the comparison
    // below and for the delete at the end, whatever happens to the other reference.
    guardNative(env, [&] { throw new JThrowableException(static_cast<jthrowable>(env->NewLocalRef(boom))); });
    jthrowable pending = env->ExceptionOccurred();
    env->ExceptionClear();
    // Two references to one object may differ as pointers, so identity is asked of the VM.
    EXPECT_TRUE(env->IsSameObject(pending, boom));
    for (jobject local : {static_cast<jobject>(pending), static_cast<jobject>(notANumber), static_cast<jobject>(integer), boom})
        env->DeleteLocalRef(local);
}

// Every throwing form, for every caller: JNI would crash on a null object or class, so the form
// raises Java's own exception before the call.
TEST_F(EngineTest, TheThrowingFormRefusesANullObjectOrClassBeforeTheCall)
{
    jclass object = env->FindClass("java/lang/Object");
    // Only the target of each call is null; the method IDs are real. hashCode and parseInt both
    // return int but also serve the void, object, boolean and floating point forms, which does no
    // harm because the call is refused before it reaches Java.
    jmethodID hashCode = env->GetMethodID(object, "hashCode", "()I");
    jclass integer = env->FindClass("java/lang/Integer");
    jmethodID parseInt = env->GetStaticMethodID(integer, "parseInt", "(Ljava/lang/String;)I");
    // The lambdas capture the engine and the IDs, so they are held as std::function. The last
    // entry also passes a null environment, and the same refusal is expected there.
    const struct {
        const char* form;
        std::function<void()> call;
    } forms[] = {
        {"callVoidMethod", [&] { engine->callVoidMethod(env, nullptr, hashCode); }},
        {"callObjectMethod", [&] { engine->callObjectMethod(env, nullptr, hashCode); }},
        {"callBooleanMethod", [&] { engine->callBooleanMethod(env, nullptr, hashCode); }},
        {"callIntMethod", [&] { engine->callIntMethod(env, nullptr, hashCode); }},
        {"callFloatMethod", [&] { engine->callFloatMethod(env, nullptr, hashCode); }},
        {"callDoubleMethod", [&] { engine->callDoubleMethod(env, nullptr, hashCode); }},
        {"callStaticVoidMethod", [&] { engine->callStaticVoidMethod(env, nullptr, parseInt, nullptr); }},
        {"callStaticObjectMethod", [&] { engine->callStaticObjectMethod(env, nullptr, parseInt, nullptr); }},
        {"callStaticIntMethod", [&] { engine->callStaticIntMethod(env, nullptr, parseInt, nullptr); }},
        {"callIntMethod on the calling thread's environment", [&] { engine->callIntMethod(nullptr, nullptr, hashCode); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        const std::string failure = failureOf(form.call);
        // rfind with position 0 is a test for the beginning of the text. What follows the class
        // name is not compared.
        EXPECT_EQ(failure.rfind("The object of the call is null.\njava.lang.NullPointerException", 0), 0u) << failure;
        EXPECT_FALSE(env->ExceptionCheck());
    }
    env->DeleteLocalRef(integer);
    env->DeleteLocalRef(object);
}

// Calls description directly on one exception of each kind. These exceptions live on the stack and
// are never thrown, so nothing here has to delete them.
TEST_F(EngineTest, DescriptionsNameTheirFailure)
{
    jobject boom = newRuntimeException(env, "boom");
    JThrowableException thrown(static_cast<jthrowable>(boom));
    std::string trace = description(&thrown, env);
    // The message comes first on a line of its own, then the text that starts with the class name.
    // Only this beginning is fixed.
    EXPECT_EQ(trace.rfind("boom\njava.lang.RuntimeException: boom", 0), 0u) << trace;

    QuillmorphException plain;
    EXPECT_EQ(description(&plain, env), "Unknown Error");
    ASErrException hostError(1129270868);
    EXPECT_EQ(description(&hostError, env), "ASErrException 1129270868\n");
    // The 2000 characters are cut to kMaxMessage. The comparison holds only while that limit is no
    // larger than 2000.
    StringException longMessage("%s", std::string(2000, 'm').c_str());
    EXPECT_EQ(description(&longMessage, env), std::string(StringException::kMaxMessage, 'm'));
    JThrowableClassException classOnly(engine->clsOutOfMemoryError);
    // The middle of this text is left open; the test fixes only its prefix and its closing line
    // end.
    EXPECT_EQ(description(&classOnly, env).rfind("JThrowableClassException ", 0), 0u);
    EXPECT_EQ(description(&classOnly, env).back(), '\n');
    env->DeleteLocalRef(boom);
}

TEST_F(EngineTest, TheFindClassLookupGoesThroughTheLoaderAndRaisesWhatTheVmCannotFind)
{
    jclass item = engine->findClass(env, "com/quillmorph/ai/Item");
    jclass fromLoader = findCoreClass(env, "com/quillmorph/ai/Item");
    // A class is identified by its name and its loader together. Had another loader defined an
    // Item class, this would be a different object.
    EXPECT_TRUE(env->IsSameObject(item, fromLoader));
    try {
        engine->findClass(env, "com/quillmorph/NoSuchClass");
        ADD_FAILURE() << "an unknown class was found";
    } catch (QuillmorphException* failure) {
        // The VM's own error for the unknown name must arrive inside the C++ exception, with
        // nothing left pending in the environment.
        EXPECT_NE(description(failure, env).find("NoClassDefFoundError"), std::string::npos) << description(failure, env);
        delete failure;
    }
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(item);
    env->DeleteLocalRef(fromLoader);
}

// Reports the same exception object twice, once on each side of initialisation, and checks that
// each report reaches one place only.
TEST_F(EngineTest, ReportsGoToTheHostsAlertBeforeInitialisationAndToJavaAfter)
{
    // The text itself contains %s and %d. It goes in through "%s" and must come out unchanged; a
    // report that used it as a format again would look for arguments that do not exist.
    StringException failure("%s", "It failed: %s %d");
    failure.report(env);
    ASSERT_EQ(host().alerts().size(), 1u);
    EXPECT_EQ(host().alerts()[0].text, "It failed: %s %d");

    initializeEngine();
    captureJavaOutput(env);
    failure.report(env);
    EXPECT_EQ(readCapturedOutput(env), "It failed: %s %d\n");
    EXPECT_EQ(host().alerts().size(), 1u) << "no second alert";

    engine->println(env, std::string(9000, 'p').c_str());
    // The captured output accumulates, so the earlier line is still in front. Of the 9000
    // characters 8191 arrive, followed by the line end.
    EXPECT_EQ(readCapturedOutput(env), "It failed: %s %d\n" + std::string(8191, 'p') + "\n");
}

TEST_F(EngineTest, TheReportingFormHandsAJavaFailureToTheVmOrToReportError)
{
    jclass thread = env->FindClass("java/lang/Thread");
    // Both methods are chosen because they fail on their arguments alone: holdsLock throws for a
    // null object and sleep for a negative time.
    jmethodID holdsLock = env->GetStaticMethodID(thread, "holdsLock", "(Ljava/lang/Object;)Z");
    jmethodID sleep = env->GetStaticMethodID(thread, "sleep", "(J)V");

    engine->reportJavaException(env);  // nothing pending: nothing happens
    // A reporting form does not throw in C++. After the Java failure the caller just gets false.
    EXPECT_EQ(engine->callStaticBooleanMethodReport(env, thread, holdsLock, nullptr), JNI_FALSE);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(recordedCalls(env, "com/quillmorph/QuillmorphEngine").empty())
        << "before initialisation the VM prints the failure; no Java method is called";

    initializeEngine();
    // The signature says J, so the argument is made a jlong; JNI does not widen an int for the
    // callee.
    engine->callStaticVoidMethodReport(env, thread, sleep, jlong{-1});
    EXPECT_FALSE(env->ExceptionCheck());
    std::vector<std::string> calls = recordedCalls(env, "com/quillmorph/QuillmorphEngine");
    // Initialisation has already recorded init and onHandleEvent 0, which makes the report the
    // third call, at index 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].rfind("reportError java.lang.IllegalArgumentException", 0), 0u) << calls[2];
    env->DeleteLocalRef(thread);
}

TEST_F(EngineTest, InitialisationMakesTheReservedKeysStartsJavaAndSendsTheStartupEvent)
{
    initializeEngine();
    // The keys are compared by their text in the host, since the key values themselves are
    // assigned while running.
    EXPECT_EQ(host().dictionaryKeyText(engine->artHandleKey), "-quillmorph-art-handle");
    EXPECT_EQ(host().dictionaryKeyText(engine->docReflowSuspendedKey), "-quillmorph-doc-reflow-suspended");
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine"),
              (std::vector<std::string>{"init " + folder, "onHandleEvent 0"}));
}

TEST_F(EngineTest, ReloadGivesFreshClassesANewColorNoneAndStartsJavaAgain)
{
    initializeEngine();
    // These references keep the old objects alive through the reload. Without them there would be
    // nothing valid to compare the engine's new fields with.
    jobject oldNone = env->NewLocalRef(engine->objColorNone);
    jclass oldEngineClass = static_cast<jclass>(env->NewLocalRef(engine->clsQuillmorphEngine));

    jobject result = engine->reload();
    EXPECT_EQ(javaText(env, static_cast<jstring>(result)), "reloaded");
    EXPECT_TRUE(engine->isInitialized());
    EXPECT_FALSE(env->IsSameObject(engine->objColorNone, oldNone)) << "NONE of the reloaded Color class";
    EXPECT_FALSE(env->IsSameObject(engine->clsQuillmorphEngine, oldEngineClass));
    // The record is read from the reloaded class and holds two calls, not four. The calls made to
    // the old class are not in it.
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine"),
              (std::vector<std::string>{"init " + folder, "onHandleEvent 0"}))
        << "the reloaded engine class was started afresh";
    for (jobject local : {result, oldNone, static_cast<jobject>(oldEngineClass)}) env->DeleteLocalRef(local);
}

// Swaps in a loader whose reload method throws. Everything else is the setup of EngineFixture.
class FailingReloadTest : public EngineFixture {
protected:
    std::string loaderJar() const override { return QM_JAR_LOADER_RELOAD_THROWS; }
};

// When the loader fails, the engine reports it, keeps the classes it has and starts Java again.
// The record therefore grows from two calls to five, where a successful reload begins a new one.
TEST_F(FailingReloadTest, AFailingLoaderReloadIsReportedAndTheReloadGoesOnWithoutAResult)
{
    initializeEngine();
    jobject result = engine->reload();
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(engine->isInitialized());
    std::vector<std::string> calls = recordedCalls(env, "com/quillmorph/QuillmorphEngine");
    ASSERT_EQ(calls.size(), 5u) << "the same classes: init, event 0, the report, init, event 0";
    EXPECT_EQ(calls[2].rfind("reportError java.lang.RuntimeException: Loader.reload fails", 0), 0u) << calls[2];
    EXPECT_EQ(calls[4], "onHandleEvent 0");
}

TEST_F(EngineTest, RegisteringAMethodTheClassDoesNotDeclareFails)
{
    // JNINativeMethod has non-const char pointers, hence the casts. The plus turns the lambda into
    // a function pointer, which can then be stored as void*.
    static const JNINativeMethod undeclared[] = {
        {const_cast<char*>("noSuchNative"), const_cast<char*>("()V"), reinterpret_cast<void*>(+[](JNIEnv*, jobject) {})}};
    try {
        engine->registerClassNatives(env, "com/quillmorph/ai/Item", undeclared, 1);
        ADD_FAILURE() << "the table was registered";
    } catch (QuillmorphException* failure) {
        EXPECT_EQ(description(failure, env), "Cannot register native methods for class com/quillmorph/ai/Item.");
        delete failure;
    }
    // RegisterNatives leaves a Java error pending when the class lacks the method. It has to be
    // cleared, or the next JNI call would run with it.
    EXPECT_FALSE(env->ExceptionCheck()) << "the VM's own error is not left pending";
}

TEST_F(EngineTest, DeletingTheEngineCallsDestroyOnceAndClearsIt)
{
    initializeEngine();
    EXPECT_EQ(gEngine, engine);
    delete engine;
    // The test has deleted the fixture's engine, so the fixture must not keep the old pointer.
    engine = nullptr;
    EXPECT_EQ(gEngine, nullptr);
    // The count is a static field in Java, so it can still be read after the engine is gone.
    EXPECT_EQ(staticIntField(env, "com/quillmorph/QuillmorphEngine", "destroyCount"), 1);
}

}  // namespace

namespace {

using FailingReportTest = EngineFixture;

// Makes both the key callback and reportError throw. The event must still come back to the host as
// not handled, with nothing pending, and the second failure must show up in the Java output.
TEST_F(FailingReportTest, AHostCallbackSurvivesAReportThatFailsItself)
{
    initializeEngine();
    captureJavaOutput(env);
    // The names are separated by commas, and each of the callbacks named throws when it is called.
    makeJavaCallbackFail(env, "QuillmorphEngine.onHandleKeyEvent,QuillmorphEngine.reportError");
    EXPECT_FALSE(engine->callOnHandleKeyEvent(7, 0x41, 'a', 0)) << "a failed key event is not swallowed";
    makeJavaCallbackFail(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_NE(readCapturedOutput(env).find("QuillmorphEngine.reportError fails as asked"), std::string::npos)
        << "the report's own failure is reported, not lost";
}

// Two failures in a row during destruction must not stop the engine from clearing gEngine. The
// count of 1 shows that destroy was entered, although it threw.
TEST_F(FailingReportTest, TheEngineIsDestroyedWhenDestroyAndItsReportFail)
{
    initializeEngine();
    makeJavaCallbackFail(env, "QuillmorphEngine.destroy,QuillmorphEngine.reportError");
    delete engine;
    engine = nullptr;
    makeJavaCallbackFail(env, nullptr);
    EXPECT_EQ(gEngine, nullptr);
    EXPECT_FALSE(env->ExceptionCheck()) << "the VM described and cleared the failure";
    EXPECT_EQ(staticIntField(env, "com/quillmorph/QuillmorphEngine", "destroyCount"), 1);
}

}  // namespace
