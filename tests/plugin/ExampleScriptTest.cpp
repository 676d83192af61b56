// The example script, run as qmhost runs scripts: a document drawn, written, opened again and
// exported as SVG, end to end through the plug-in.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using ExampleScriptTest = PluginFixture;

TEST_F(ExampleScriptTest, TheExampleDrawsWritesReopensAndExportsItsDocument)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    jclass engine = findCoreClass(env, "com/quillmorph/QuillmorphEngine");
    jstring script = env->NewStringUTF("com.quillmorph.ai.ExampleDrawing");
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(
        engine, env->GetStaticMethodID(engine, "runScript", "(Ljava/lang/String;)Ljava/lang/String;"), script));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(javaText(env, answer), "done");

    EXPECT_TRUE(std::filesystem::exists(pluginFolder() + "example.qmdoc"));
    std::ifstream svg(pluginFolder() + "example.svg");
    std::stringstream contents;
    contents << svg.rdbuf();
    std::string text = contents.str();
    auto count = [&](const std::string& element) {
        size_t found = 0;
        for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("<path"), 6u) << "the square, the wave, three shapes and the union: " << text;
    EXPECT_NE(text.find("stroke=\"rgb(204,26,26)\""), std::string::npos) << "the wave's stroke";
    EXPECT_NE(text.find("fill=\"rgb(51,178,77)\""), std::string::npos) << "the union's fill";
    EXPECT_EQ(count("<image"), 2u) << "the picture placed linked and embedded";
    EXPECT_EQ(count("data:image/png;base64,"), 2u) << "each image carries its pixels";
    for (jobject local : {static_cast<jobject>(answer), static_cast<jobject>(script), static_cast<jobject>(engine)})
        env->DeleteLocalRef(local);
}

}  // namespace
