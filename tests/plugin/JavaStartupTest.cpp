// Start-up with a real VM: what it is started with, each way it fails, and the engine's life cycle
// as the Java side sees it.
#include <algorithm>

#include "sdk/AISuites.h"
#include "tests/support/NativeCall.h"
#include "tests/support/PluginFixture.h"

namespace {

// Starts the plug-in with a real VM and checks the log, the alerts and the calls that the Java
// side records. Starting finds Java through the host's registry, passes the options on and builds
// the engine; Java's own init waits for the application-started notifier, and shutdown destroys
// the engine but leaves the VM running. Derived fixtures change the plug-in folder before it is
// loaded, adding options or swapping the loader and core archives, to reach failures at different
// stages. Because the VM outlives a test, what runs earlier in the same process matters to the
// tests that expect none.
constexpr char kRuntimeKey[] = "Software\\JavaSoft\\Java Runtime Environment";

// Picks the VM options out of the log in the order they were logged. The prefix has 12 characters,
// so "JVM Option: -Xmx512m" gives "-Xmx512m".
std::vector<std::string> optionLines(const std::vector<std::string>& log)
{
    std::vector<std::string> options;
    for (const std::string& line : log)
        if (line.rfind("JVM Option: ", 0) == 0) options.push_back(line.substr(12));
    return options;
}

// Compares beginnings, for log lines that go on with text the test does not want to fix.
bool hasLineStartingWith(const std::vector<std::string>& log, const std::string& start)
{
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

std::string javaProperty(JNIEnv* env, const char* name)
{
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF(name);
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
    // ExceptionDescribe prints the exception and also clears it, so the JNI calls below are
    // allowed again.
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    std::string text = javaText(env, value);
    // A property that is not set comes back as null, hence the test before deleting.
    for (jobject local : {static_cast<jobject>(value), static_cast<jobject>(key), static_cast<jobject>(system)})
        if (local) env->DeleteLocalRef(local);
    return text;
}

// Shared checks for a start that went wrong. The failing test sends the start-up message itself
// and then passes in a part of the expected description.
class JavaStartupTest : public PluginFixture {
protected:
    // What start-up failures show: the failure's own description, then the engine's.
    void expectEngineFailure(const std::string& descriptionPart)
    {
        std::vector<qmhost::Alert> alerts = host().alerts();
        // Stops here when the number differs, as the lines below index both alerts.
        ASSERT_EQ(alerts.size(), 2u);
        EXPECT_NE(alerts[0].text.find(descriptionPart), std::string::npos) << alerts[0].text;
        EXPECT_EQ(alerts[1].text, "Unable to create QuillmorphEngine.");
        // Looks for the first 40 characters of the description. A text that runs over several
        // lines could not be found whole in a single log line.
        EXPECT_TRUE(hasLineStartingWith(logLines(), "Unable to create QuillmorphEngine: " + alerts[0].text.substr(0, 40)));
        // Without an engine, the engine-bound branches do nothing.
        EXPECT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kCantHappenErr));
        // The same About message is answered with kNoErr while an engine exists, so the answer
        // shows that none was left behind by the failed start.
        EXPECT_EQ(resultText(host().send(kSPInterfaceCaller, kSPAboutSelector)), resultText(kUnhandledMsgErr));
    }
};

// Follows one engine from start to shutdown and reads the calls recorded in Java after each stage.
TEST_F(JavaStartupTest, TheEngineLivesFromStartUpToShutdownAndTheVmStays)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    std::vector<std::string> options = optionLines(logLines());
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(options[0], "-Djava.class.path=" + pluginFolder() + "Core/Java/loader.jar");
    EXPECT_EQ(options[1], "-Djava.library.path=" + pluginFolder() + "Core/Java/lib");
    // The first two options are the plug-in's own paths; the rest must be the lines of jvm.ini in
    // their order, with nothing added.
    EXPECT_EQ(std::vector<std::string>(options.begin() + 2, options.end()), kTestJvmOptions)
        << "jvm.ini's options follow, and no debugging options by default";

    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(recordedCalls(env, "com/quillmorph/QuillmorphEngine").empty()) << "Java starts at post-start-up";

    EXPECT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    std::string postStartup = logLines().back();
    // The line ends with the engine's value, so a plain 0 there would mean that no engine exists.
    EXPECT_TRUE(postStartup.rfind("onPostStartupPlugin. Engine: ", 0) == 0 && postStartup != "onPostStartupPlugin. Engine: 0")
        << postStartup;
    // The order counts: init gets the plug-in folder before the first event, 0, is delivered.
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine"),
              (std::vector<std::string>{"init " + pluginFolder(), "onHandleEvent 0"}));

    EXPECT_EQ(resultText(host().send(kSPInterfaceCaller, kSPAboutSelector)), resultText(kNoErr));
    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    // The About message adds event 4. Shutdown then adds event 1 followed by destroy, so Java
    // still hears of the shutdown while its engine is alive.
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine"),
              (std::vector<std::string>{"init " + pluginFolder(), "onHandleEvent 0", "onHandleEvent 4",
                                        "onHandleEvent 1", "destroy"}));
    EXPECT_EQ(staticIntField(env, "com/quillmorph/QuillmorphEngine", "destroyCount"), 1);
    // The same message that was delivered as event 4 above is now unhandled.
    EXPECT_EQ(resultText(host().send(kSPInterfaceCaller, kSPAboutSelector)), resultText(kUnhandledMsgErr))
        << "the engine is gone";
    // An attached thread keeps its JNIEnv, so getting the same pointer shows that the VM is still
    // the one from the start.
    EXPECT_EQ(attachToJava(), env) << "the VM is never destroyed";
    EXPECT_TRUE(host().alerts().empty());
}

// Adds awkward lines to jvm.ini by overriding the folder layout. The base layout's options stay in
// front, so the expectations can begin with kTestJvmOptions.
class JvmIniTest : public JavaStartupTest {
protected:
    qmhost::PluginFolderLayout layout() const override
    {
        qmhost::PluginFolderLayout withOptions = PluginFixture::layout();
        withOptions.jvmOptions.insert(withOptions.jvmOptions.end(),
                                      {"  -Xmx512m  ", " # a comment", "", "-Dx=%s", "\t-Dtabbed=1\r", longOption()});
        return withOptions;
    }
    // "-Dlong=" has 7 characters, and 7 + 593 = 600, more than the 511 that fit into one piece.
    static std::string longOption() { return "-Dlong=" + std::string(593, 'a'); }  // 600 characters
};

// The spaces, the tab and the carriage return around an option disappear, the comment gives no
// option, and the long line arrives in pieces.
TEST_F(JvmIniTest, PiecesAreTrimmedCommentsSkippedBlankOnesPassedAndLongLinesSplit)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    std::vector<std::string> expected = kTestJvmOptions;
    // The 600 characters split into 511 and 89. The first piece keeps the "-Dlong=" start, so the
    // second consists of 89 letters a; it is no option the VM knows, yet the start succeeds.
    expected.insert(expected.end(), {"-Xmx512m", "-Dx=%s", "-Dtabbed=1", longOption().substr(0, 511), std::string(89, 'a')});
    std::vector<std::string> options = optionLines(logLines());
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(options.begin() + 2, options.end()), expected)
        << "the blank piece is passed but not logged";

    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    // The percent sign must arrive unchanged, which would fail if the option were used as a format
    // string on its way to the VM.
    EXPECT_EQ(javaProperty(env, "x"), "%s");
    EXPECT_EQ(javaProperty(env, "tabbed"), "1");
    // The VM got just the first piece: 511 characters less the 7 of "-Dlong=" leave 504 letters.
    EXPECT_EQ(javaProperty(env, "long"), std::string(511 - 7, 'a'));
}

// One way to spoil the registry and the message it must cause. arrange is a plain function
// pointer, so its lambdas capture nothing and build their key paths themselves.
struct RegistryCase {
    const char* what;
    void (*arrange)(qmhost::Host& host);
    std::string message;
};

// Breaks the lookup one step at a time, from the runtime key over CurrentVersion and JavaHome to
// the VM library, and starts the plug-in after each change.
TEST_F(JavaStartupTest, EachRegistryFailureHasItsMessageAndClosesEveryKeyItOpened)
{
    const std::string runtime = kRuntimeKey;
    const std::string version = runtime + "\\17";
    // The lengths sit at the limits, counting the closing zero byte. A CurrentVersion of 63 + 1 =
    // 64 bytes is refused as unreadable, while 62 + 1 = 63 is read and then fails as the name of a
    // missing key. A JavaHome of 259 + 1 = 260 bytes is refused too.
    const RegistryCase cases[] = {
        {"no runtime key", [](qmhost::Host& host) { host.clearRegistry(); },
         "Error opening registry key 'Software\\JavaSoft\\Java Runtime Environment"},
        {"no CurrentVersion", [](qmhost::Host& host) { host.removeRegistryValue(kRuntimeKey, "CurrentVersion"); },
         "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\CurrentVersion'"},
        {"CurrentVersion not a string",
         [](qmhost::Host& host) { host.setRegistryValue(kRuntimeKey, "CurrentVersion", REG_DWORD, std::string(4, '\x11')); },
         "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\CurrentVersion'"},
        {"CurrentVersion of 64 bytes",
         [](qmhost::Host& host) { host.setRegistryString(kRuntimeKey, "CurrentVersion", std::string(63, 'v')); },
         "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\CurrentVersion'"},
        {"CurrentVersion of 63 bytes names no key",
         [](qmhost::Host& host) { host.setRegistryString(kRuntimeKey, "CurrentVersion", std::string(62, 'v')); },
         "Error opening registry key 'Software\\JavaSoft\\Java Runtime Environment\\" + std::string(62, 'v') + "'"},
        {"no JavaHome",
         [](qmhost::Host& host) { host.removeRegistryValue(std::string(kRuntimeKey) + "\\17", "JavaHome"); },
         "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\17\\JavaHome'"},
        {"JavaHome of 260 bytes",
         [](qmhost::Host& host) { host.setRegistryString(std::string(kRuntimeKey) + "\\17", "JavaHome", std::string(259, 'h')); },
         "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\17\\JavaHome'"},
        {"no VM library", [](qmhost::Host& host) { host.fillJavaRegistry("/no/such/java"); },
         "No JVM of type `server' found at `/no/such/java/lib/server/libjvm.so'"},
    };
    for (const RegistryCase& registryCase : cases) {
        SCOPED_TRACE(registryCase.what);
        // Emptied and filled anew, so a value removed or replaced by the case before does not
        // carry over.
        host().clearRegistry();
        host().fillJavaRegistry(QM_JDK_HOME);
        registryCase.arrange(host());
        // The host keeps the alerts of earlier cases, so this case's two are found by their
        // position after the old ones.
        size_t alertsBefore = host().alerts().size();
        EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
        std::vector<qmhost::Alert> alerts = host().alerts();
        ASSERT_EQ(alerts.size(), alertsBefore + 2);
        EXPECT_EQ(alerts[alertsBefore].text, registryCase.message);
        EXPECT_EQ(alerts[alertsBefore + 1].text, "Unable to create QuillmorphEngine.");
        EXPECT_EQ(logLines().back(), "Unable to create QuillmorphEngine: " + registryCase.message);
        // Checked after the failure, so a key opened before the failing step must have been closed
        // on the way out.
        EXPECT_EQ(host().registryKeysOpenNow(), 0);
        // Unloading removes the plug-in object, and the next case's start-up message creates a new
        // one.
        ASSERT_EQ(resultText(host().unload()), resultText(kNoErr));
    }
    // Holds just when no earlier test in the same process has started a VM, since a VM stays once
    // it runs.
    EXPECT_EQ(attachToJava(), nullptr) << "no VM was started";
}

// Loads the plug-in from a second folder whose loader or core archive is replaced, to make the
// Java side fail at a chosen point.
class JavaSideVariantTest : public JavaStartupTest {
protected:
    void startWith(const std::string& loaderJar, const std::string& coreJar)
    {
        // Begins with the usual layout, so the options and the rest of the folder stay the same
        // and the archives are the sole difference.
        qmhost::PluginFolderLayout variant = layout();
        variant.loaderJar = loaderJar;
        variant.coreJar = coreJar;
        loadFrom(temporaryRoot + "/variant", variant);
    }
};

// Java is found here, but the archive that should load the core classes is not, so the start fails
// with an engine alert and not with a registry message.
TEST_F(JavaSideVariantTest, WithoutTheLoaderArchiveStartUpFails)
{
    startWith("", QM_CORE_JAR);
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    expectEngineFailure(
        "Unable to load loader.jar. Make sure that the java folder was copied together with the Quillmorph plugin.");
}

// An exception in the loader's init is not fatal: the start answers kNoErr, no alert appears, and
// Java still records both init and the first event.
TEST_F(JavaSideVariantTest, AFailingLoaderInitIsPrintedAndStartUpGoesOn)
{
    startWith(QM_JAR_LOADER_INIT_THROWS, QM_CORE_JAR);
    EXPECT_EQ(resultText(host().startup()), resultText(kNoErr));
    EXPECT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine").size(), 2u);
    EXPECT_TRUE(host().alerts().empty());
}

// Method ids are looked up during the start, so a missing handler shows at once and not when its
// first event is due.
TEST_F(JavaSideVariantTest, AMissingMethodFailsTheStartInTheCache)
{
    startWith(QM_LOADER_JAR, QM_JAR_CORE_TOOL_WITHOUT_HANDLER);
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    expectEngineFailure("java.lang.NoSuchMethodError");
    // The error's text must name the missing method, or the alert would not tell which one it was.
    EXPECT_NE(host().alerts()[0].text.find("onHandleEvent"), std::string::npos) << host().alerts()[0].text;
}

TEST_F(JavaSideVariantTest, AMissingCachedClassFailsTheStartInTheCache)
{
    startWith(QM_LOADER_JAR, QM_JAR_CORE_WITHOUT_TRACKER);
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    expectEngineFailure("java.lang.NoClassDefFoundError: com/quillmorph/ui/Tracker");
}

// Native methods are registered class by class in a fixed order, and the first missing class ends
// the start. The test proves where it stopped by calling a method on either side of the gap.
TEST_F(JavaSideVariantTest, AMissingRegisteredClassFailsTheStartAtItsRegistration)
{
    startWith(QM_LOADER_JAR, QM_JAR_CORE_WITHOUT_PATHFINDER);
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    expectEngineFailure("java.lang.NoClassDefFoundError: com/quillmorph/ai/Pathfinder");

    // The classes before it were registered, the ones after it were not.
    JNIEnv* env = attachToJava();
    // The VM runs although the engine could not be created, which is what makes the following
    // calls possible.
    ASSERT_NE(env, nullptr);
    jclass document = findCoreClass(env, "com/quillmorph/ai/Document");
    // An empty class name means that nothing was thrown: the method was bound before the failure.
    EXPECT_EQ(callNative<jint>(env, document, "nativeGetWorkingDocumentHandle", "()I").thrown.className, "")
        << "ai/Document comes before ai/Pathfinder";
    jclass pathStyle = findCoreClass(env, "com/quillmorph/ai/PathStyle");
    // Java throws UnsatisfiedLinkError when a native method has no bound function. The arguments
    // follow the signature: int, a null Color, boolean, short.
    EXPECT_EQ(callNative<void>(env, pathStyle, "nativeInitFillStyle", "(ILcom/quillmorph/ai/Color;ZS)V", 0, nullptr,
                               false, jshort{0})
                  .thrown.className,
              "java.lang.UnsatisfiedLinkError")
        << "ai/PathStyle comes after it";
    env->DeleteLocalRef(pathStyle);
    env->DeleteLocalRef(document);
}

// The exception thrown by the loader must itself reach the alert. A second attempt by another way
// would hide it or replace its text.
TEST_F(JavaSideVariantTest, ALoaderThatThrowsFailsTheLookupWithoutFallingBack)
{
    startWith(QM_JAR_LOADER_LOADCLASS_THROWS, QM_CORE_JAR);
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    expectEngineFailure("Loader.loadClass com/quillmorph/ai/Item fails in this loader.jar");
}

// The start succeeds because Java's init runs later, at the notifier. That also answers kNoErr, so
// the failure shows in the recorded calls, the alert and the log.
TEST_F(JavaSideVariantTest, AFailingJavaInitLeavesTheEngineUninitialisedWithoutAStartupEvent)
{
    startWith(QM_LOADER_JAR, QM_JAR_CORE_INIT_THROWS);
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    EXPECT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    // Just the init call is recorded. After a successful init, "onHandleEvent 0" would follow.
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/QuillmorphEngine"),
              std::vector<std::string>{"init " + pluginFolder()});
    std::vector<qmhost::Alert> alerts = host().alerts();
    // A single alert, where a failed start shows two: the engine object exists, so the message
    // that it could not be created is not shown.
    ASSERT_EQ(alerts.size(), 1u) << "an uninitialised engine reports through the host's alert";
    EXPECT_NE(alerts[0].text.find("QuillmorphEngine.init fails in this core.jar"), std::string::npos) << alerts[0].text;
    EXPECT_TRUE(hasLineStartingWith(logLines(), "Exception: QuillmorphEngine.init fails in this core.jar"));
}

}  // namespace
