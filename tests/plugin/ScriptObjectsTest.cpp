// Tools, live effects and annotators of scripts, through the plug-in as the host drives it: tools are
// made only while the plug-in starts (between the Startup message and the Started notification, or
// in the Java side's init), a reload finds what the first init made, and the host's own events reach
// the objects natives made, through its queue and the plug-in's dispatcher.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/ArtworkModel.h"
#include "host/EventModel.h"
#include "host/HostHandles.h"
#include "sdk/AIMessages.h"
#include "sdk/AISuites.h"
#include "tests/support/NativeCall.h"
#include "tests/support/PluginFixture.h"

namespace {

// JNI looks classes up by names with slashes, while the exception names compared below have dots.
constexpr char kToolClass[] = "com/quillmorph/ai/Tool";
constexpr char kEngineClass[] = "com/quillmorph/QuillmorphEngine";
// The same text is expected in the Java exception, in the native log and in the host's alert.
constexpr char kOnlyAtStartup[] = "Tools can only be created on startup";

// Derived fixtures choose what init makes by overriding startupObjects, which `layout` passes to
// the VM as a system property. Starting up is left to the test bodies, because one of them has to
// act between the two steps that startUp takes together.
class ScriptObjectsTest : public PluginFixture {
protected:
    // What the plug-in folder asks init for; none by default.
    virtual std::string startupObjects() const { return std::string(); }
    qmhost::PluginFolderLayout layout() const override
    {
        qmhost::PluginFolderLayout folder = PluginFixture::layout();
        // With nothing to make, the option is left out altogether. "tool,effect,annotator" becomes
        // "-Dquillmorph.startupObjects=tool,effect,annotator".
        if (!startupObjects().empty()) folder.jvmOptions.push_back("-Dquillmorph.startupObjects=" + startupObjects());
        return folder;
    }

    void startUp()
    {
        ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
        // From this notification on, a tool can no longer be made.
        ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
        env = attachToJava();
        ASSERT_NE(env, nullptr);
    }
    // Tool.nativeCreate as Java calls it, on the Tool class the loader gives now.
    NativeResult<jint> createTool(const char* title)
    {
        // The class is looked up on each call, because one kept from before a reload would not be
        // the class now in use.
        jclass toolClass = findCoreClass(env, kToolClass);
        jstring text = env->NewStringUTF(title);
        NativeResult<jint> made =
            callNative<jint>(env, toolClass, "nativeCreate", "(Ljava/lang/String;IIII)I", text, 0, 0, 0, 0);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(toolClass);
        return made;
    }
    std::string reload()
    {
        jclass engineClass = findCoreClass(env, kEngineClass);
        NativeResult<jobject> reloaded = callNative<jobject>(env, engineClass, "nativeReload", "()Ljava/lang/String;");
        // A function that returns a value cannot use ASSERT, so a throw is recorded here and the
        // reload goes on to return "(null)" or its text.
        EXPECT_FALSE(reloaded.threw()) << reloaded.thrown.className << ": " << reloaded.thrown.message;
        std::string text = reloaded.value ? javaText(env, static_cast<jstring>(reloaded.value)) : "(null)";
        if (reloaded.value) env->DeleteLocalRef(reloaded.value);
        env->DeleteLocalRef(engineClass);
        return text;
    }
    // What init made or found, one line each, as the Java side printed it.
    std::vector<std::string> startupLines() const
    {
        std::vector<std::string> lines;
        // Keeps the init calls and the Startup event, and drops everything else the engine class
        // recorded, such as the lines on made objects.
        for (const std::string& call : recordedCalls(env, kEngineClass))
            if (call.rfind("init ", 0) == 0 || call == "onHandleEvent 0") lines.push_back(call);
        return lines;
    }
    std::string lastCall(const char* className) const
    {
        std::vector<std::string> calls = recordedCalls(env, className);
        return calls.empty() ? "(no call)" : calls.back();
    }
    // Java prints handles as signed numbers, so the id 0xFFFFFFFF reads "-1".
    static std::string idText(uint32_t id) { return std::to_string(static_cast<jint>(id)); }

    JNIEnv* env = nullptr;
};

// Asks for one object of each kind, so the tests can take the first entry of each host list.
class StartupObjectsTest : public ScriptObjectsTest {
protected:
    std::string startupObjects() const override { return "tool,effect,annotator"; }
};

// Here init makes its tool again on a reload, at a time when that is refused.
class EveryInitTest : public ScriptObjectsTest {
protected:
    std::string startupObjects() const override { return "tool,every-init"; }
};

TEST_F(ScriptObjectsTest, AToolCanBeMadeOnlyBeforeThePluginHasStarted)
{
    // Only the Startup message is sent here, not the whole of startUp, to stop in the span where
    // tools are still allowed.
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    env = attachToJava();
    ASSERT_NE(env, nullptr);
    NativeResult<jint> early = createTool("Early");
    EXPECT_FALSE(early.threw()) << early.thrown.message;
    EXPECT_NE(early.value, 0) << "between the Startup message and the Started notification";

    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    struct Row {
        const char* what;
        bool reloadFirst;
    };
    // The second row shows that a reload does not open that span again, although it runs the Java
    // side's init once more.
    for (const Row& row : {Row{"after start-up", false}, Row{"after a reload", true}}) {
        SCOPED_TRACE(row.what);
        if (row.reloadFirst) {
            EXPECT_EQ(reload(), "reloaded");
        }
        NativeResult<jint> late = createTool("Late");
        EXPECT_EQ(late.value, 0);
        EXPECT_EQ(late.thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(late.thrown.message, kOnlyAtStartup);
    }
    // The host lists the early tool alone, so the two refused calls left nothing behind there
    // either.
    EXPECT_EQ(qmhost::pluginTools(), std::vector<uint32_t>{static_cast<uint32_t>(early.value)});
}

TEST_F(StartupObjectsTest, InitMakesAToolAnEffectAndAnAnnotatorThatAReloadFindsAgain)
{
    startUp();
    // The lists are taken before the reload and compared with those after it. Equal ids mean the
    // objects are the same ones, not new ones of the same kind.
    std::vector<uint32_t> tools = qmhost::pluginTools();
    std::vector<uint32_t> effects = qmhost::pluginLiveEffects();
    std::vector<uint32_t> annotators = qmhost::pluginAnnotators();
    ASSERT_EQ(tools.size(), 1u) << "the tool made in init";
    ASSERT_EQ(effects.size(), 1u);
    ASSERT_EQ(annotators.size(), 1u);
    qmhost::HostTool tool = *qmhost::findTool(tools[0]);
    EXPECT_EQ(tool.name, "Quillmorph Pen");
    std::optional<qmhost::HostIcon> icon = qmhost::findIcon(tool.added.icon);
    ASSERT_TRUE(icon.has_value()) << "the icon of the loaded library's resource";
    EXPECT_EQ(icon->resourceId, 130);
    qmhost::HostLiveEffect effect = *qmhost::findLiveEffect(effects[0]);
    EXPECT_EQ(effect.name, "Quillmorph Outline");
    // Counted here and again after the reload, as a second registration could add a menu item
    // without changing the list of effects.
    ASSERT_EQ(effect.menuItems.size(), 1u);
    EXPECT_EQ(effect.menuItems[0].category, "Quillmorph");
    std::vector<std::string> made = recordedCalls(env, kEngineClass);
    EXPECT_NE(std::find(made.begin(), made.end(), "onHandleEvent 0"), made.end());

    EXPECT_EQ(reload(), "reloaded");
    // The whole list is compared, so a second init or a second Startup event would fail as well.
    EXPECT_EQ(startupLines(), (std::vector<std::string>{"init " + pluginFolder(), "onHandleEvent 0"}))
        << "the reloaded Java side is initialised again and hears Startup";
    EXPECT_EQ(qmhost::pluginTools(), tools) << "listed once: found, not made again";
    EXPECT_EQ(qmhost::pluginLiveEffects(), effects);
    EXPECT_EQ(qmhost::pluginAnnotators(), annotators);
    EXPECT_EQ(qmhost::findLiveEffect(effects[0])->menuItems.size(), 1u);
}

TEST_F(EveryInitTest, AnInitThatMakesAToolOnReloadLeavesTheEngineUninitialised)
{
    startUp();
    ASSERT_EQ(qmhost::pluginTools().size(), 1u);
    // The reload still reports success, although the init it ran has failed. The failure shows
    // only in the checks that follow.
    EXPECT_EQ(reload(), "reloaded");
    // The init call itself is recorded, but an engine whose init failed is not sent the Startup
    // event.
    EXPECT_EQ(startupLines(), std::vector<std::string>{"init " + pluginFolder()}) << "no Startup event";
    EXPECT_EQ(qmhost::pluginTools().size(), 1u);
    bool logged = false;
    for (const std::string& line : logLines())
        logged = logged || (line.rfind("Exception: ", 0) == 0 && line.find(kOnlyAtStartup) != std::string::npos);
    // One and the same line must begin with "Exception: " and hold the message; two separate lines
    // would not do.
    EXPECT_TRUE(logged) << readLog();
    std::vector<qmhost::Alert> alerts = host().alerts();
    ASSERT_FALSE(alerts.empty()) << "an uninitialised engine reports in the host's alert";
    EXPECT_NE(alerts.back().text.find(kOnlyAtStartup), std::string::npos) << alerts.back().text;
}

TEST_F(StartupObjectsTest, ADragOnTheScriptToolReachesItsHandlerWithItsHandle)
{
    startUp();
    uint32_t tool = qmhost::pluginTools().at(0);
    // The value must be in place before the queue runs. It comes back as the host's cursor, once
    // for each of the two events.
    setStaticIntField(env, kToolClass, "cursorResult", 128);
    // The modifiers 0x0201 are 2 * 256 + 1 = 513, which is how Java prints them below. The second
    // event carries none, and its handler gets 0.
    qmhost::postToolEvent(tool, kToolMouseDragSelector, {3.5f, 4}, 7, uint16_t{0x0201});
    qmhost::postToolEvent(tool, kToolMouseUpSelector, {5, 6}, 0, std::nullopt);
    EXPECT_EQ(host().runPendingEvents(), (std::vector<ASErr>{kNoErr, kNoErr}));
    std::vector<std::string> calls = recordedCalls(env, kToolClass);
    EXPECT_EQ(calls, (std::vector<std::string>{"onHandleEvent " + idText(tool) + " AI Tool Mouse Drag 3.5 4.0 7 513",
                                               "onHandleEvent " + idText(tool) + " AI Tool Mouse Up 5.0 6.0 0 0"}))
        << "no event record: no modifiers";
    EXPECT_EQ(host().cursors(), (std::vector<int>{128, 128}));
    EXPECT_EQ(logLines().back(), "handleMessage: AI Tool AI Tool Mouse Up");
}

TEST_F(StartupObjectsTest, TheScriptEffectRunsEditsInterpolatesAndNamesItsInput)
{
    startUp();
    uint32_t effect = qmhost::pluginLiveEffects().at(0);
    // The host keeps the parameters under an id of their own, and each call to the effect's Java
    // handlers names it after the effect.
    uint32_t parameters = qmhost::findLiveEffect(effect)->parameters;
    qmhost::ArtworkModel& artwork = qmhost::artwork();
    uint32_t document = artwork.newDocument("Effects");
    uint32_t group = artwork.findLayer(artwork.newLayer(document, "Layer 1"))->groupArt;
    uint32_t source = artwork.newRectangle(group, RealRect{0, 10, 10, 0});
    uint32_t result = artwork.newRectangle(group, RealRect{0, 20, 20, 0});
    // These are the handlers' answers, set before the queue runs. The test later looks for them in
    // the messages that come back to the host.
    setStaticIntField(env, "com/quillmorph/ai/LiveEffect", "calculateResult", static_cast<jint>(result));
    setStaticIntField(env, "com/quillmorph/ai/LiveEffect", "inputTypeResult", 0x24);

    // The order of these four posts fixes the indexes of `runs` below: go live 0, edit 1,
    // interpolate 2, input type 3.
    qmhost::postLiveEffectGoLive(effect, source);
    uint32_t context = qmhost::postLiveEffectEdit(effect, true);
    qmhost::postLiveEffectInterpolate(effect);
    qmhost::postLiveEffectInputType(effect, source);
    EXPECT_EQ(host().runPendingEvents(), (std::vector<ASErr>{kNoErr, kNoErr, kNoErr, kNoErr}));

    std::string effectAndParameters = idText(effect) + " " + idText(parameters);
    // Four events were answered but only three calls are expected, as the plug-in handles the
    // interpolation without Java.
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/ai/LiveEffect"),
              (std::vector<std::string>{"onCalculate " + effectAndParameters + " " + idText(source),
                                        "onEditParameters " + effectAndParameters + " " + idText(context) + " true",
                                        "onGetInputType " + effectAndParameters + " " + idText(source)}))
        << "interpolating calls no Java";
    std::vector<qmhost::LiveEffectRun> runs = qmhost::liveEffectRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].resultArt, result) << "onCalculate's art lands in the message";
    EXPECT_EQ(qmhost::parameterUpdates(context), 1) << "an edit updates its context";
    EXPECT_EQ(runs[2].selector, kAILiveEffectInterpolateParametersSelector);
    EXPECT_EQ(runs[3].inputType, 0x24);
}

TEST_F(StartupObjectsTest, TheScriptAnnotatorDrawsThroughADrawerOnItsPortAndHearsOfInvalidation)
{
    startUp();
    uint32_t annotator = qmhost::pluginAnnotators().at(0);
    // A fresh id is enough for the view, since the test only follows it through to the handler.
    uint32_t view = qmhost::newHandleId();
    // The port is chosen when the draw is posted, and both the handler's arguments and the drawer
    // are checked against it.
    uint32_t port = qmhost::postAnnotationDraw(annotator, view);
    qmhost::postAnnotationInvalidate(annotator);
    EXPECT_EQ(host().runPendingEvents(), (std::vector<ASErr>{kNoErr, kNoErr}));
    std::vector<std::string> calls = recordedCalls(env, "com/quillmorph/ai/Annotator");
    ASSERT_EQ(calls.size(), 2u);
    // The comparison stops after the view, so whatever the call prints behind it is left open.
    EXPECT_EQ(calls[0].rfind("onDraw " + idText(annotator) + " " + idText(port) + " " + idText(view) + " ", 0), 0u)
        << calls[0];
    EXPECT_EQ(calls[1], "onInvalidate " + idText(annotator));

    jclass annotatorClass = findCoreClass(env, "com/quillmorph/ai/Annotator");
    // The test makes the drawer itself from the port's handle, through the native method the Java
    // class offers.
    NativeResult<jobject> drawer = callNative<jobject>(env, annotatorClass, "nativeCreateDrawer",
                                                       "(I)Lcom/quillmorph/ui/Drawer;", static_cast<jint>(port));
    ASSERT_FALSE(drawer.threw()) << drawer.thrown.message;
    std::vector<qmhost::PortDrawer> drawers = qmhost::portDrawers();
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0].port, port) << "the drawer draws on the port of the draw";

    NativeResult<jboolean> off = callNative<jboolean>(env, annotatorClass, "nativeSetActive", "(IZ)Z",
                                                      static_cast<jint>(annotator), false);
    EXPECT_TRUE(off.value);
    // The answer 0 stands for no port. The empty queue on the next line confirms that no event was
    // posted.
    EXPECT_EQ(qmhost::postAnnotationDraw(annotator, view), 0u) << "an annotator switched off is not asked to draw";
    EXPECT_TRUE(host().runPendingEvents().empty());
    env->DeleteLocalRef(drawer.value);
    env->DeleteLocalRef(annotatorClass);
}

TEST_F(ScriptObjectsTest, AfterShutdownNoToolsAreListed)
{
    startUp();
    ASSERT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    // Java can still be called through `env` after the shutdown, which ends the plug-in's engine
    // but not the VM.
    jclass toolClass = findCoreClass(env, kToolClass);
    NativeResult<jobject> tools = callNative<jobject>(env, toolClass, "nativeGetTools", "()Ljava/util/ArrayList;");
    EXPECT_FALSE(tools.threw()) << tools.thrown.message;
    // A null list without an exception is expected, not an empty list.
    EXPECT_EQ(tools.value, nullptr) << "no engine: null";
    env->DeleteLocalRef(toolClass);
}

}  // namespace
