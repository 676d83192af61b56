// The natives of ai.Tool, called through JNI as Java calls them, on an engine whose plug-in has not
// started (creation after start-up is the plug-in tests' to check): what a new tool is given, its
// event interval in milliseconds, its texts and options, its neighbours when deselected, and the
// list of this plug-in's tools among another's.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/EventModel.h"
#include "host/HostHandles.h"
#include "sdk/AITool.h"
#include "tests/support/ScriptObjectFixture.h"

namespace {

using qmhost::findTool;

// The tests look at what a native returns or throws after the failure, not at this code, so its
// value is not compared anywhere.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kToolClass[] = "com/quillmorph/ai/Tool";
// One string and four ints in, one int out. The ints are icon, options, group and toolset, in the
// order create() passes them; JNI finds the native by this exact text, so a changed parameter must
// be changed in both places.
constexpr char kCreateSignature[] = "(Ljava/lang/String;IIII)I";
constexpr char kDeadTool[] = "The tool is no longer valid. Use isValid() checks to avoid this error.";

class ToolTest : public ScriptObjectFixture {
protected:
    // The base set-up goes first because findCoreClass works with the inherited env.
    void SetUp() override
    {
        ScriptObjectFixture::SetUp();
        toolClass = findCoreClass(env, kToolClass);
    }

    // Returns the new tool's handle, or 0 when the host made none. A zero for group or toolset
    // means the tool joins nothing. The check inside also makes each caller assert that creation
    // threw nothing, so a 0 result has to come back quietly.
    jint create(const char* title, jint icon = 0, jint options = 0, jint group = 0, jint toolset = 0)
    {
        jstring text = newString(title);
        jint made = native<jint>(toolClass, "nativeCreate", kCreateSignature, text, icon, options, group, toolset);
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
        if (text) env->DeleteLocalRef(text);
        return made;
    }
    // Builds the Java object around a bare handle, which lets a test pass 0 to stand for a tool
    // that is no longer valid.
    jobject wrapper(jint tool) { return allocate(kToolClass, {{"handle", tool}}); }
    // Returns a copy of the host's record, so a test has to call this again to see a later change.
    // An unknown tool fails the test but still yields a default record, which lets the caller read
    // its fields without a crash.
    qmhost::HostTool hostTool(jint tool)
    {
        std::optional<qmhost::HostTool> found = findTool(static_cast<uint32_t>(tool));
        EXPECT_TRUE(found.has_value()) << "no host tool " << tool;
        return found.value_or(qmhost::HostTool());
    }
    jint interval(jobject tool) { return native<jint>(tool, "getEventInterval", "()I"); }
    void setInterval(jobject tool, jint milliseconds) { native<void>(tool, "setEventInterval", "(I)V", milliseconds); }
    // A null string becomes "(null)", so callers can compare one plain std::string whether the
    // getter gave text or nothing.
    std::string textOf(jobject tool, const char* getter)
    {
        auto text = native<jstring>(tool, getter, "()Ljava/lang/String;");
        std::string result = text ? javaText(env, text) : "(null)";
        if (text) env->DeleteLocalRef(text);
        return result;
    }
    void setText(jobject tool, const char* setter, const char* text)
    {
        jstring string = newString(text);
        native<void>(tool, setter, "(Ljava/lang/String;)V", string);
        if (string) env->DeleteLocalRef(string);
    }
    // The tools nativeGetTools lists, as their toString says; "(null)" for no list.
    std::vector<std::string> listedTools(jobject* list = nullptr) { return listed(toolClass, "nativeGetTools", list); }
    // Must match the Java toString letter for letter: handle 7 named Pen gives Tool 7 "Pen".
    static std::string toolText(jint tool, const char* name)
    {
        return "Tool " + std::to_string(tool) + " \"" + name + "\"";
    }

    jclass toolClass = nullptr;
};

TEST_F(ToolTest, ANewToolIsTitledNamedAndTooltippedWithItsTitleAndAlwaysTracksTheCursor)
{
    // 0x10 leaves bit 0 clear, so the 0x11 expected below can only come from the native adding
    // that bit.
    jint tool = create("Pen", 0, 0x10);
    ASSERT_NE(tool, 0);
    qmhost::HostTool added = hostTool(tool);
    EXPECT_EQ(added.owner, static_cast<uint32_t>(toJavaHandle(host().pluginRef())));
    EXPECT_EQ(added.name, "Pen");
    EXPECT_EQ(added.added.title, "Pen");
    EXPECT_EQ(added.added.tooltip, "Pen");
    EXPECT_EQ(added.added.reserved, 0);
    EXPECT_EQ(added.added.options, 0x11) << "bit 0 is set on creation";
    EXPECT_EQ(added.added.sameGroupAs, kNoTool);
    EXPECT_EQ(added.added.sameToolsetAs, kNoTool);

    jobject pen = wrapper(tool);
    EXPECT_EQ(native<jint>(pen, "nativeGetOptions", "()I"), 0x11);
    // Writing 0x10 takes bit 0 away again, which shows the native forces it at creation and not on
    // later changes.
    native<void>(pen, "nativeSetOptions", "(I)V", 0x10);
    EXPECT_EQ(hostTool(tool).options, 0x10) << "options set later reach the host unchanged";
    EXPECT_EQ(native<jint>(pen, "nativeGetOptions", "()I"), 0x10);
}

TEST_F(ToolTest, IconZeroShowsThePluginsIconResourceAndAGivenIconIsPassedOn)
{
    qmhost::HostTool plain = hostTool(create("Plain"));
    std::optional<qmhost::HostIcon> icon = qmhost::findIcon(plain.added.icon);
    ASSERT_TRUE(icon.has_value()) << "the host made an icon from the plug-in's resources";
    EXPECT_EQ(icon->resourceId, 130);
    EXPECT_EQ(icon->plugin, static_cast<uint32_t>(toJavaHandle(host().pluginRef())));
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    std::vector<qmhost::CallRecord> asked = host().calls(kADMIconSuite, "GetFromResource");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments[1], "null") << "by id, not by name";
    EXPECT_EQ(asked[0].arguments[2], "130");
    EXPECT_EQ(asked[0].arguments[3], "0");

    // A fresh handle number is enough here, since the test checks that the number is passed
    // through and not that an icon stands behind it.
    jint givenIcon = static_cast<jint>(qmhost::newHandleId());
    EXPECT_EQ(hostTool(create("Own icon", givenIcon)).added.icon, static_cast<uint32_t>(givenIcon));
    EXPECT_EQ(host().calls(kADMIconSuite, "GetFromResource").size(), 1u) << "no resource icon for a tool with its own";
}

// Java names the tool to join by handle, while the host wants its current palette number. After
// First and Second the numbers are 0 and 1; Grouped lands right behind First and pushes Second to
// 2. The number therefore has to be looked up at each creation, as a remembered 1 would point to
// Grouped.
TEST_F(ToolTest, AGroupOrToolsetToolGivesItsPaletteNumberAndTheNewToolJoinsIt)
{
    jint first = create("First");
    jint second = create("Second");
    jint grouped = create("Grouped", 0, 0, first);
    jint inSet = create("In set", 0, 0, 0, second);
    qmhost::HostTool groupedTool = hostTool(grouped);
    EXPECT_EQ(groupedTool.added.sameGroupAs, 0) << "the first tool is number 0";
    EXPECT_EQ(groupedTool.added.sameToolsetAs, kNoTool);
    EXPECT_EQ(groupedTool.group, hostTool(first).group);
    qmhost::HostTool setTool = hostTool(inSet);
    EXPECT_EQ(setTool.added.sameGroupAs, kNoTool);
    EXPECT_EQ(setTool.added.sameToolsetAs, 2) << "the grouped tool sits before the second now";
    EXPECT_EQ(setTool.toolset, hostTool(second).toolset);
    std::vector<uint32_t> palette;
    for (const qmhost::HostTool& each : qmhost::tools()) palette.push_back(each.id);
    EXPECT_EQ(palette, (std::vector<uint32_t>{static_cast<uint32_t>(first), static_cast<uint32_t>(grouped),
                                              static_cast<uint32_t>(second), static_cast<uint32_t>(inSet)}));
}

TEST_F(ToolTest, ANullTitleReachesTheHostAsNoTextAndMakesNoTool)
{
    EXPECT_EQ(create(nullptr), 0);
    EXPECT_TRUE(qmhost::tools().empty());
    std::vector<qmhost::CallRecord> added = host().calls(kAIToolSuite, "AddTool");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].arguments[1], "null");
}

// A row either goes through the Java setter or plants seconds directly in the host, which reaches
// values the setter cannot produce.
struct IntervalCase {
    const char* what;
    std::optional<jint> set;        // through setEventInterval; none: the host's value below
    double hostSeconds;             // what the host holds when nothing is set
    jint expected;
};

TEST_F(ToolTest, TheIntervalReadsBackInWholeMillisecondsOrMinusOne)
{
    jobject tool = wrapper(create("Timed"));
    // Seconds are turned into milliseconds by cutting, yet without losing a value to floating
    // point. 1001 ms is stored as 1.001 s, and 1.001 * 1000 comes out just under 1001, so a plain
    // cast would give 1000. A real fraction is still cut: 0.0015 s is 1.5 ms and reads as 1. 1e10
    // s is 1e13 ms, beyond an int, and stops at the largest jint. -0.25 s reads as -1, not -250.
    const IntervalCase cases[] = {
        {"1500", 1500, 0, 1500},
        {"1001, whose quotient falls just below", 1001, 0, 1001},
        {"1", 1, 0, 1},
        {"0", 0, 0, 0},
        {"199,999", 199999, 0, 199999},
        {"a negative value", -5, 0, -1},
        {"a host interval with a real fraction", std::nullopt, 0.0015, 1},
        {"a host interval beyond the int range", std::nullopt, 1e10, std::numeric_limits<jint>::max()},
        {"no interval", std::nullopt, -0.25, -1},
    };
    for (const IntervalCase& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.set)
            setInterval(tool, *row.set);
        else
            qmhost::setToolIntervalSeconds(static_cast<uint32_t>(intField(tool, "handle")), row.hostSeconds);
        EXPECT_EQ(interval(tool), row.expected);
    }
    // The -1 read back above would also fit a stored -0.005, so the host's own value is checked
    // too.
    setInterval(tool, -5);
    EXPECT_EQ(hostTool(intField(tool, "handle")).intervalSeconds, -1.0) << "any negative value sends -1 seconds";
    host().injectError(kAIToolSuite, "GetToolNullEventInterval", kInjected);
    EXPECT_EQ(interval(tool), -1) << "a host error";
    host().clearInjectedErrors();
    native<jint>(wrapper(0), "getEventInterval", "()I");
    EXPECT_EQ(thrown.message, kDeadTool);
}

TEST_F(ToolTest, EveryIntervalTheNativeSetsReadsBackUnchanged)
{
    jobject tool = wrapper(create("Timed"));
    // The loop makes two native calls for each of 200,001 values; without this the call log would
    // grow with all of them.
    host().setRecordingCalls(false);
    // Mismatches are gathered and reported once, so a broken conversion gives one message instead
    // of thousands.
    std::vector<jint> changed;
    for (jint milliseconds = 0; milliseconds <= 200000; ++milliseconds) {
        setInterval(tool, milliseconds);
        if (interval(tool) != milliseconds) changed.push_back(milliseconds);
    }
    host().setRecordingCalls(true);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached on an empty vector.
    EXPECT_TRUE(changed.empty()) << changed.size() << " intervals read back otherwise, the first " << changed.front();
}

TEST_F(ToolTest, TitlesAndTooltipsRoundTripTheirBytes)
{
    jobject tool = wrapper(create("Pen"));
    // Holds one three-byte and two two-byte UTF-8 sequences, so a conversion that goes through a
    // single-byte character set or counts characters as bytes shows up.
    const char* nonAscii = "Stift \xE2\x9C\x8E f\xC3\xBCr R\xC3\xA4nder";
    // Only the first pair spells out its type; the list's element type is deduced from it.
    for (const auto& text : {std::pair<const char*, const char*>{"setTitle", "getTitle"}, {"setTooltip", "getTooltip"}}) {
        SCOPED_TRACE(text.first);
        setText(tool, text.first, nonAscii);
        EXPECT_EQ(textOf(tool, text.second), nonAscii);
        // The calls made so far are left out by this mark, and the check comes before the next
        // getter, whose own host calls would otherwise be counted.
        size_t mark = host().callMark();
        setText(tool, text.first, nullptr);
        EXPECT_TRUE(host().callsSince(mark).empty()) << "a null text calls nothing";
        EXPECT_EQ(textOf(tool, text.second), nonAscii);
    }
    EXPECT_EQ(*hostTool(intField(tool, "handle")).title, nonAscii);

    jobject untitled = wrapper(static_cast<jint>(qmhost::addForeignTool("Eraser")));
    EXPECT_EQ(textOf(untitled, "getTitle"), "(null)") << "a tool the host shows no title for";
    EXPECT_EQ(textOf(untitled, "getTooltip"), "(null)");

    EXPECT_EQ(textOf(wrapper(0), "getTitle"), "(null)");
    EXPECT_EQ(thrown.message, kDeadTool);
    setText(wrapper(0), "setTooltip", "late");
    EXPECT_EQ(thrown.message, kDeadTool);
    // The text is tested before the handle, so even a dead tool gives no exception here, unlike
    // the call above with a real text.
    setText(wrapper(0), "setTitle", nullptr);
    EXPECT_TRUE(thrown.className.empty()) << "a null text does nothing, not even read the tool";
}

TEST_F(ToolTest, IconsSelectionAndPressureReachTheHost)
{
    jint made = create("Pen");
    jobject tool = wrapper(made);
    native<void>(tool, "nativeSetImage", "(I)V", 31);
    native<void>(tool, "nativeSetRolloverImage", "(I)V", 32);
    EXPECT_EQ(hostTool(made).icon, 31u);
    EXPECT_EQ(hostTool(made).rolloverIcon, 32u);

    EXPECT_FALSE(native<bool>(tool, "getSelected", "()Z"));
    native<void>(tool, "setSelected", "(Z)V", true);
    EXPECT_EQ(qmhost::selectedTool(), static_cast<uint32_t>(made));
    EXPECT_TRUE(native<bool>(tool, "getSelected", "()Z"));
    // The tool is still selected at this point, so false can come only from the failed query.
    host().injectError(kAIToolSuite, "GetSelectedTool", kInjected);
    EXPECT_FALSE(native<bool>(tool, "getSelected", "()Z")) << "a host error";
    host().clearInjectedErrors();

    for (bool pressure : {true, false}) {
        qmhost::setSystemHasPressure(pressure);
        EXPECT_EQ(native<bool>(toolClass, "hasPressure", "()Z"), pressure);
    }
    // The loop ended with pressure off, so it is switched on again; otherwise false would prove
    // nothing about the error.
    qmhost::setSystemHasPressure(true);
    host().injectError(kAIToolSuite, "SystemHasPressure", kInjected);
    EXPECT_FALSE(native<bool>(toolClass, "hasPressure", "()Z")) << "a host error";
}

struct NeighbourCase {
    const char* what;
    int deselected;  // index among the three tools
    const char* failing;  // the host query made to fail; null for none
    int expected;  // index of the tool selected after
};

// With tools numbered 0, 1 and 2, the next one is taken if there is one: 0 gives 1 and 1 gives 2.
// The last has no next, so 2 falls back to 1. If the number or the count cannot be read, no
// neighbour can be worked out and the tool itself is selected.
TEST_F(ToolTest, DeselectingAToolSelectsItsNeighbourOrItselfWhenItsPlaceIsUnknown)
{
    const jint tools[] = {create("First"), create("Middle"), create("Last")};
    const NeighbourCase cases[] = {
        {"the first tool", 0, nullptr, 1},
        {"a middle tool", 1, nullptr, 2},
        {"the last tool", 2, nullptr, 1},
        {"a tool whose number cannot be read", 1, "GetToolNumberFromHandle", 1},
        {"when the count cannot be read", 0, "CountTools", 0},
    };
    for (const NeighbourCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Starting from no selection shows that the tool found afterwards was selected by the
        // native, even in the rows that expect the tool itself.
        qmhost::selectTool(0);
        if (row.failing) host().injectError(kAIToolSuite, row.failing, kInjected);
        native<void>(wrapper(tools[row.deselected]), "setSelected", "(Z)V", false);
        host().clearInjectedErrors();
        EXPECT_EQ(qmhost::selectedTool(), static_cast<uint32_t>(tools[row.expected]));
    }
    // Here number and count are known and the failure comes later, when the neighbour's number is
    // turned into a handle. There is no fallback to the tool itself at that stage.
    qmhost::selectTool(0);
    host().injectError(kAIToolSuite, "GetToolHandleFromNumber", kInjected);
    native<void>(wrapper(tools[1]), "setSelected", "(Z)V", false);
    host().clearInjectedErrors();
    EXPECT_EQ(qmhost::selectedTool(), 0u) << "a neighbour that cannot be had selects nothing";
}

// With a count of 1, tool 0 has no next, so the native asks for 0 - 1 = -1. The host has no such
// tool, and nothing gets selected.
TEST_F(ToolTest, TheOnlyToolDeselectedLeavesNothingSelected)
{
    jobject only = wrapper(create("Only"));
    native<void>(only, "setSelected", "(Z)V", false);
    EXPECT_EQ(qmhost::selectedTool(), 0u);
    std::vector<qmhost::CallRecord> asked = host().calls(kAIToolSuite, "GetToolHandleFromNumber");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments[0], "-1") << "the number before the only one";
}

// Foreign tools stand before and between the plug-in's own, so the list has to be filtered by
// owner and cannot rely on position.
TEST_F(ToolTest, ListingGivesThisPluginsToolsAsNewObjectsEveryCall)
{
    qmhost::addForeignTool("Foreign first", std::string("Foreign first"));
    jint pen = create("Pen");
    qmhost::addForeignTool("Foreign between", std::string("Foreign between"));
    jint brush = create("Brush");
    jobject first = nullptr;
    EXPECT_EQ(listedTools(&first), (std::vector<std::string>{toolText(pen, "Pen"), toolText(brush, "Brush")}));
    jobject second = nullptr;
    listedTools(&second);
    EXPECT_FALSE(env->IsSameObject(first, second));

    setText(wrapper(pen), "setTitle", "Retitled");
    EXPECT_EQ(listedTools().front(), toolText(pen, "Pen")) << "named as it was added";

    // The palette holds Foreign first, Pen, Foreign between, Brush, so the second owner query is
    // Pen's. Brush still being listed shows that a failed query skips one tool and does not end
    // the listing.
    host().injectErrorOnCall(kAIToolSuite, "GetToolPlugin", 2, kInjected);
    EXPECT_EQ(listedTools(), std::vector<std::string>{toolText(brush, "Brush")}) << "a tool whose owner cannot be read";

    // The global is put back before the test ends. EXPECT_EQ matters in between: an ASSERT would
    // return on failure and leave the null engine behind for whatever runs next.
    QuillmorphEngine* running = gEngine;
    gEngine = nullptr;
    EXPECT_EQ(listedTools(), std::vector<std::string>{"(null)"}) << "no engine: no list";
    gEngine = running;
}

}  // namespace
