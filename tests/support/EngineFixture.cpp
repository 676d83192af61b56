#include "tests/support/EngineFixture.h"

#include <memory>

void EngineFixture::SetUp()
{
    std::string error;
    ASSERT_TRUE(startInProcessEngine(&started, loaderJar(), QM_CORE_JAR, kTestJvmOptions, &error)) << error;
    temporaryRoot = started.temporaryRoot;
    folder = started.folder;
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
    ASSERT_EQ(plugin->acquireSuites(postStartupSuites), kNoErr);
    engine->initialize();
    ASSERT_TRUE(engine->isInitialized());
}

std::string EngineFixture::description(QuillmorphException* failure, JNIEnv* env)
{
    std::unique_ptr<char[]> text(failure->describe(env));
    return text.get();
}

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

jint EngineFixture::intField(jobject object, const char* field)
{
    jclass cls = env->GetObjectClass(object);
    jint value = env->GetIntField(object, env->GetFieldID(cls, field, "I"));
    env->DeleteLocalRef(cls);
    return value;
}
