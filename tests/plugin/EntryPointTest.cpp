// The entry point's life cycle of the plug-in object.
#include <cstring>
#include <filesystem>
#include <vector>

#include "sdk/Pipl.h"
#include "sdk/SPSuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using EntryPointTest = PluginFixture;

// Drives the plug-in's entry point and its resources from the host's side. The entry point keeps
// its object in the message's globals slot: the first message fills it, later ones reuse it, and
// unloading empties it. A separate loaded flag inside the library must agree with the slot, which
// is tested by handing one copy's object to a second copy. The resource tests read the library
// file and need no running plug-in.
TEST_F(EntryPointTest, FirstMessageCreatesThePluginObjectAndUnloadDeletesIt)
{
    EXPECT_EQ(host().globals(), nullptr);
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    void* plugin = host().globals();
    EXPECT_NE(plugin, nullptr) << "the object is kept in the globals slot";

    EXPECT_EQ(resultText(host().send(kSPCacheCaller, kSPPluginPurgeSelector)), resultText(kNoErr));
    EXPECT_EQ(host().globals(), plugin) << "later messages reuse the same object";

    EXPECT_EQ(resultText(host().unload()), resultText(kNoErr)) << "'!ULD' is answered to the host as 0";
    EXPECT_EQ(host().globals(), nullptr);

    EXPECT_EQ(resultText(host().send(kSPCacheCaller, kSPPluginPurgeSelector)), resultText(kNoErr));
    // The new object may lie at the address of the deleted one, so the check is for non-null and
    // not for a different pointer.
    EXPECT_NE(host().globals(), nullptr) << "a message after unload creates a new object";
}

TEST_F(EntryPointTest, AnObjectWithoutTheLoadedFlagAnswersParmAndIsNotDispatched)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    void* firstCopysObject = host().globals();
    ASSERT_NE(firstCopysObject, nullptr);

    // A second copy of the library has its own loaded flag, still clear, while the slot holds the
    // first copy's live object.
    std::string secondPath = folder + "/Second.aip";
    // The copy needs its own path: loading the same file again would give the library that is
    // already in memory, with its flag already set.
    std::filesystem::copy_file(pluginPath, secondPath);
    std::string error;
    auto second = qmhost::PluginModule::load(secondPath, &error);
    ASSERT_TRUE(second) << error;

    // Filled by hand, since the host would send to the first copy. It pairs the first copy's
    // object with the second copy's entry point.
    PluginMessage message{};
    message.self = host().pluginRef();
    message.globals = firstCopysObject;
    message.basic = host().basicSuite();
    // Dispatching the start-up selector would call SetPluginName, so an unchanged count shows that
    // the message stopped at the flag check.
    int nameCallsBefore = host().callCount(kSPPluginsSuite, "SetPluginName");
    EXPECT_EQ(resultText(second->call(kSPInterfaceCaller, kSPStartupSelector, &message)), resultText(kBadParameterErr));
    EXPECT_EQ(message.globals, firstCopysObject) << "the slot is left alone";
    EXPECT_EQ(host().callCount(kSPPluginsSuite, "SetPluginName"), nameCallsBefore) << "nothing was dispatched";

    std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Plugin object is created, but the loaded flag is not set.");
}

}  // namespace

namespace {

// A plain TEST without the plug-in fixture, because the entry point's name must be readable from
// the file before a library is loaded.
TEST(PluginResourcesTest, TheHostReadsTheEntryPointFromThePropertyListBeforeLoading)
{
    std::string error;
    EXPECT_EQ(qmhost::readPluginEntryPoint(QM_PLUGIN_LIBRARY, &error), "main") << error;

    // A library without the property list is refused before it is loaded.
    EXPECT_EQ(qmhost::readPluginEntryPoint(QM_HOST_LIBRARY, &error), "");
    EXPECT_NE(error.find("has no PiPL resource"), std::string::npos) << error;
    // Loading goes through the same check, so a library refused by the reader is not opened by
    // load either.
    EXPECT_FALSE(qmhost::PluginModule::load(QM_HOST_LIBRARY, &error));
}

TEST(PluginResourcesTest, TheToolIconLiesBesideThePropertyList)
{
    std::vector<char> icon;
    ASSERT_TRUE(qmhost::readPluginResource(QM_PLUGIN_LIBRARY, "ICON", 130, &icon));
    IconHeader header = {};
    // Checked before the copy, which would otherwise read past the end of a short resource.
    ASSERT_GE(icon.size(), sizeof(header));
    std::memcpy(&header, icon.data(), sizeof(header));
    EXPECT_EQ(header.width, 16);
    EXPECT_EQ(header.height, 16);
    // A row of 16 pixels at one bit each fills one uint16_t, so 16 rows add 32 bytes to the
    // header.
    EXPECT_EQ(icon.size(), sizeof(header) + 16 * sizeof(uint16_t)) << "one 16-bit row a line";

    std::vector<char> missing;
    // The id must match exactly: 130 exists, and its neighbour 131 is reported as missing.
    EXPECT_FALSE(qmhost::readPluginResource(QM_PLUGIN_LIBRARY, "ICON", 131, &missing));
    EXPECT_FALSE(qmhost::readPluginResource(QM_HOST_LIBRARY, "ICON", 130, &missing)) << "a library without resources";
    EXPECT_FALSE(qmhost::readPluginResource("/nowhere/Quillmorph.aip", "ICON", 130, &missing));
}

}  // namespace
