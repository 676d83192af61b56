#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <memory>


void EngineFixture::SetUp()
{
    temporaryRoot = qmhost::makeTemporaryFolder("qmengine");
    ASSERT_FALSE(temporaryRoot.empty());
    qmhost::PluginFolderLayout layout;
    layout.loaderJar = loaderJar();
    layout.coreJar = QM_CORE_JAR;
    layout.jvmOptions = kTestJvmOptions;
    std::string error;
    std::string pluginPath = qmhost::layOutPluginFolder(temporaryRoot, layout, &error);
    ASSERT_FALSE(pluginPath.empty()) << error;
    folder = temporaryRoot + "/";
    host().adoptPlugin(pluginPath);
    host().fillJavaRegistry(QM_JDK_HOME);

    PluginMessage message{};
    message.self = host().pluginRef();
    message.basic = host().basicSuite();
    plugin = std::make_unique<QuillmorphPlugin>(&message);
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    try {
        engine = new QuillmorphEngine(folder.c_str());
    } catch (QuillmorphException* failure) {
        std::string text = description(failure, nullptr);
        delete failure;
        FAIL() << "the engine did not start: " << text;
    }
    env = engine->getEnv();
    ASSERT_NE(env, nullptr);
}

void EngineFixture::TearDown()
{
    // The engine stays: deleting it would run the Java side's destroy, which tests check themselves.
    if (plugin) {
        plugin->releaseSuites(startupSuites);
        plugin->releaseSuites(postStartupSuites);
    }
    std::error_code ignored;
    if (!temporaryRoot.empty()) std::filesystem::remove_all(temporaryRoot, ignored);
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
