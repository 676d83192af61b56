// The example script, run as qmhost runs scripts: a document drawn, written, opened again and
// exported as SVG (with a gradient fill and symbol instances), end to end through the plug-in.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using ExampleScriptTest = PluginFixture;

// Runs a Java script through the started engine and judges the result by the files it leaves in
// the plug-in folder. The plug-in must be started and the application-started notifier fired
// before the script is run through the engine class. The exported SVG is then read as plain text
// and compared by counting elements and searching for exact attributes, so a change in number
// format, attribute order or spacing of the export fails here as well.
TEST_F(ExampleScriptTest, TheExampleDrawsWritesReopensAndExportsItsDocument)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    jclass engine = findCoreClass(env, "com/quillmorph/QuillmorphEngine");
    // The script is named with dots, as Java names a class at run time, while findCoreClass takes
    // the JNI form with slashes.
    jstring script = env->NewStringUTF("com.quillmorph.ai.ExampleDrawing");
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(
        engine, env->GetStaticMethodID(engine, "runScript", "(Ljava/lang/String;)Ljava/lang/String;"), script));
    // Must come before the answer is read: with an exception pending, most JNI calls are not
    // allowed.
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(javaText(env, answer), "done");

    EXPECT_TRUE(std::filesystem::exists(pluginFolder() + "example.qmdoc"));
    std::ifstream svg(pluginFolder() + "example.svg");
    std::stringstream contents;
    contents << svg.rdbuf();
    std::string text = contents.str();
    // The search moves on by one character after a match, so it counts occurrences of the text,
    // not parsed elements.
    auto count = [&](const std::string& element) {
        size_t found = 0;
        for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) ++found;
        return found;
    };
    // The sum is 1 + 1 + 3 + 1 + 1 + 2 = 9. A symbol's artwork is written out again for each
    // instance, so another instance of the arrow would add a path.
    EXPECT_EQ(count("<path"), 9u) << "the square, the wave, three shapes, the union, the gradient's oval and the "
                                     "arrow in each of the two symbol instances: "
                                  << text;
    EXPECT_NE(text.find("stroke=\"rgb(204,26,26)\""), std::string::npos) << "the wave's stroke";
    EXPECT_NE(text.find("fill=\"rgb(51,153,51)\""), std::string::npos) << "the union's fill";
    EXPECT_EQ(count("<image"), 3u) << "the picture placed linked and embedded, and the raster made from a file";
    EXPECT_EQ(count("data:image/png;base64,"), 3u) << "each image carries its pixels";
    // The matrix turns the picture's y axis: a point (x, y) lands at (165 + x, 149 - y), so the 24
    // by 24 raster covers x from 165 to 189 and y from 125 to 149.
    EXPECT_NE(text.find("<image width=\"24\" height=\"24\" preserveAspectRatio=\"none\" "
                        "transform=\"matrix(1 0 0 -1 165 149)\""),
              std::string::npos)
        << "the raster, moved to where the example put it";

    // The oval's gradient: defined once, across the oval's width at its middle, with its three stops.
    EXPECT_EQ(count("<linearGradient "), 1u);
    // Both ends have y 33, so the gradient runs level, over 390 - 290 = 100 units.
    EXPECT_NE(text.find("<linearGradient id=\"gradient1\" gradientUnits=\"userSpaceOnUse\" x1=\"290\" y1=\"33\" "
                        "x2=\"390\" y2=\"33\""),
              std::string::npos)
        << text;
    EXPECT_EQ(count("<stop "), 3u);
    for (const char* stop : {"<stop offset=\"0\" stop-color=\"rgb(242,128,26)\" stop-opacity=\"1\"/>",
                             "<stop offset=\"0.4\" stop-color=\"rgb(255,255,255)\" stop-opacity=\"0.5\"/>",
                             "<stop offset=\"1\" stop-color=\"rgb(26,77,204)\" stop-opacity=\"1\"/>"})
        EXPECT_NE(text.find(stop), std::string::npos) << stop;
    size_t oval = text.find("fill=\"url(#gradient1)\"");
    ASSERT_NE(oval, std::string::npos) << "the oval is filled with the gradient";
    // Searches backwards from the fill. If the nearest "<" is also the nearest "<path ", the
    // attribute belongs to a path element and not to some other shape.
    EXPECT_EQ(text.rfind("<path ", oval), text.rfind('<', oval)) << "on a path";

    // Each instance is its matrix around the symbol's arrow.
    const std::string arrow = "<path d=\"M0,0 C0,0 30,12 30,12";
    EXPECT_EQ(count(arrow), 2u);
    // The first instance is only moved. The second is also turned by 30 degrees and scaled by 1.2:
    // 1.2 * cos 30 = 1.03923 and 1.2 * sin 30 = 0.6.
    for (const char* instance :
         {"<g transform=\"matrix(1 0 0 1 20 12)\">\n", "<g transform=\"matrix(1.03923 0.6 -0.6 1.03923 150 12)\">\n"}) {
        size_t at = text.find(instance);
        ASSERT_NE(at, std::string::npos) << instance << text;
        size_t next = at + std::string(instance).size();
        // Skips the indentation after the group's opening line, then compares as many characters
        // as the arrow's text has.
        EXPECT_EQ(text.compare(text.find_first_not_of(' ', next), arrow.size(), arrow), 0)
            << "the arrow inside " << instance;
    }
    for (jobject local : {static_cast<jobject>(answer), static_cast<jobject>(script), static_cast<jobject>(engine)})
        env->DeleteLocalRef(local);
}

}  // namespace
