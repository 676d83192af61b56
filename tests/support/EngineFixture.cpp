/*
 * Gives each test an engine running in its own process, and the JNI helpers to build and inspect
 * Java objects beside it. SetUp starts the engine through startInProcessEngine and copies or moves
 * the results into the fixture's fields; TearDown hands the plug-in back so that its suites can be
 * released. Initialising the engine is a separate step, so a test can also look at one that is
 * only started. The helpers work through the shared env and delete the local references they make,
 * apart from objects they return.
 */
#include "tests/support/EngineFixture.h"

#include <memory>

#include "engine/LocalFrame.h"

void EngineFixture::SetUp()
{
    std::string error;
    ASSERT_TRUE(startInProcessEngine(&started, loaderJar(), QM_CORE_JAR, kTestJvmOptions, &error)) << error;
    temporaryRoot = started.temporaryRoot;
    folder = started.folder;
    // Moved, not copied, so started.plugin is null while the test runs. TearDown must move it back
    // first, because stopInProcessEngine releases suites only through started.plugin.
    plugin = std::move(started.plugin);
    engine = started.engine;
    env = started.env;
}

void EngineFixture::TearDown()
{
    // The engine stays: deleting it would run the Java side's destroy, which tests check themselves.
    started.plugin = std::move(plugin);
    stopInProcessEngine(&started);
}

void EngineFixture::initializeEngine()
{
    // The second suite table is acquired before initialize, the same order as in
    // initializeInProcessEngine. A fatal assertion here leaves only this function; the calling
    // test goes on unless it checks for it.
    ASSERT_EQ(plugin->acquireSuites(postStartupSuites), kNoErr);
    engine->initialize();
    ASSERT_TRUE(engine->isInitialized());
}

std::string EngineFixture::description(QuillmorphException* failure, JNIEnv* env)
{
    // The text is a new array that the caller owns, so it is held as char[] and released with
    // delete[].
    std::unique_ptr<char[]> text(failure->describe(env));
    return text.get();
}

// Failures are thrown as pointers to heap objects, so this catches the pointer, copies the
// description and only then deletes the object. Exceptions of other types pass through.
std::string EngineFixture::failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (QuillmorphException* failure) {
        std::string text = description(failure, env);
        delete failure;
        return text;
    }
    return "(nothing thrown)";
}

jobject EngineFixture::allocate(const char* className, std::initializer_list<std::pair<const char*, jint>> intFields)
{
    jclass cls = findCoreClass(env, className);
    if (!cls) return nullptr;
    jobject object = env->AllocObject(cls);
    env->DeleteLocalRef(cls);
    for (const auto& field : intFields) setIntField(object, field.first, field.second);
    return object;
}

void EngineFixture::setIntField(jobject object, const char* field, jint value)
{
    jclass cls = env->GetObjectClass(object);
    env->SetIntField(object, env->GetFieldID(cls, field, "I"), value);
    env->DeleteLocalRef(cls);
}

std::vector<std::pair<uint32_t, std::string>> EngineFixture::listedItems(jobject list)
{
    jclass listClass = env->GetObjectClass(list);
    jobject items = env->GetObjectField(list, env->GetFieldID(listClass, "items", "Ljava/util/List;"));
    jclass javaList = env->FindClass("java/util/List");
    auto array = static_cast<jobjectArray>(
        env->CallObjectMethod(items, env->GetMethodID(javaList, "toArray", "()[Ljava/lang/Object;")));
    EXPECT_FALSE(env->ExceptionCheck());
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID simpleName = env->GetMethodID(classClass, "getSimpleName", "()Ljava/lang/String;");
    std::vector<std::pair<uint32_t, std::string>> result;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        // Each round makes three local references that the clean-up after the loop does not list;
        // the frame limits them to their round, however long the list is.
        LocalFrame frame(env);
        jobject item = env->GetObjectArrayElement(array, i);
        jclass cls = env->GetObjectClass(item);
        auto name = static_cast<jstring>(env->CallObjectMethod(cls, simpleName));
        EXPECT_FALSE(env->ExceptionCheck());
        // Java holds the handle as a signed int, and the cast restores the unsigned id: a field of
        // -1 becomes 4294967295.
        result.emplace_back(static_cast<uint32_t>(intField(item, "handle")), javaText(env, name));
    }
    // The casts give every element the one type jobject, without which the braced list has no
    // common type to loop over.
    for (jobject local : {static_cast<jobject>(listClass), items, static_cast<jobject>(javaList),
                          static_cast<jobject>(array), static_cast<jobject>(classClass)})
        env->DeleteLocalRef(local);
    return result;
}

jint EngineFixture::intField(jobject object, const char* field)
{
    jclass cls = env->GetObjectClass(object);
    jint value = env->GetIntField(object, env->GetFieldID(cls, field, "I"));
    env->DeleteLocalRef(cls);
    return value;
}
