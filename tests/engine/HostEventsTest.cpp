// Host events delivered to Java: what each callback passes, what it hands back, and its rule for
// failures before and after Java is called.
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/EventModel.h"
#include "sdk/AIMessages.h"
#include "tests/support/EngineFixture.h"

namespace {

using qmhost::artwork;

// A code of the test's own, so that a host error passed through can be told from kExceptionErr.
constexpr ASErr kInjected = fourCharCode("TEST");

// Starts the engine with one document, A, and one layer. The helpers put art into the host's model
// directly, and the tests then deliver an event and read back the text that the Java class
// recorded for it.
class HostEventsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        captureJavaOutput(env);
        documentId = artwork().newDocument("A");
        // Three and one are different on purpose: an event that swapped the undo and redo counts
        // would end in "1 3".
        artwork().findDocument(documentId)->undoCount = 3;
        artwork().findDocument(documentId)->redoCount = 1;
        group = artwork().findLayer(artwork().newLayer(documentId, "Layer 1"))->groupArt;
        gWorkingDocument = gActiveDocument = handle<AIDocumentHandle>(documentId);
    }

    template <class Handle>
    static Handle handle(uint32_t id)
    {
        return fromJavaHandle<Handle>(static_cast<jint>(id));
    }
    // Gives the newest record of a class. Without any call it answers a readable text, since
    // back() must not be used on an empty vector.
    std::string lastCall(const char* className)
    {
        std::vector<std::string> calls = recordedCalls(env, className);
        return calls.empty() ? "(no call)" : calls.back();
    }
    size_t callCount(const char* className) { return recordedCalls(env, className).size(); }
    // Converted to jint first, because the record shows handles as Java's signed ints.
    std::string doc() const { return std::to_string(static_cast<jint>(documentId)); }
    // Adds to the selection and leaves earlier art selected, so a second call gives a selection of
    // two.
    uint32_t selectedPath()
    {
        uint32_t path = artwork().newArt(group, kPathArt);
        artwork().select(path, true);
        return path;
    }
    // Writes the integer under artHandleKey straight into the art's dictionary, which is where the
    // engine keeps the handle it last knew for an object. A value other than the current handle
    // makes the art look as if its handle had changed.
    void setStamp(uint32_t art, int32_t value)
    {
        qmhost::Dictionary* dictionary = artwork().findDictionary(artwork().dictionaryOfArt(art));
        qmhost::DictionaryEntry entry{qmhost::DictionaryEntry::kInteger};
        entry.integer = value;
        dictionary->entries[static_cast<uint32_t>(toJavaHandle(engine->artHandleKey))] = entry;
    }
    int32_t stampOf(uint32_t art)
    {
        qmhost::Dictionary* dictionary = artwork().findDictionary(artwork().dictionaryOfArt(art));
        return dictionary->entries[static_cast<uint32_t>(toJavaHandle(engine->artHandleKey))].integer;
    }

    uint32_t documentId = 0;
    uint32_t group = 0;
};

// The array holds two numbers for each stamped object, the current handle and the previous one.
// The previous is 0 if the stamp already matches, so here the array is "same, 0, moved, 4242".
// Unstamped art adds nothing: selected alone it gives an empty array, while no selection at all
// gives null.
TEST_F(HostEventsTest, SelectionEventsPairEachStampedObjectWithItsPreviousHandle)
{
    ASSERT_EQ(engine->selectionChanged(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onSelectionChanged " + doc() + " null 3 1")
        << "nothing selected gives no array";

    uint32_t unstamped = selectedPath();
    ASSERT_EQ(engine->selectionChanged(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onSelectionChanged " + doc() + " [] 3 1");

    uint32_t same = selectedPath();
    setStamp(same, static_cast<int32_t>(same));
    uint32_t moved = selectedPath();
    setStamp(moved, 4242);
    ASSERT_EQ(engine->selectionChanged(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onSelectionChanged " + doc() + " [" + std::to_string(static_cast<jint>(same)) +
                                                           ", 0, " + std::to_string(static_cast<jint>(moved)) + ", 4242] 3 1");
    // The event also brings the stamp up to date, so the next one would give 0 for this object.
    EXPECT_EQ(stampOf(moved), static_cast<int32_t>(moved)) << "the stamp now holds the current handle";
    EXPECT_EQ(stampOf(same), static_cast<int32_t>(same));
    // The selection comes in a block of host memory and the stamps through counted dictionaries.
    // Both counts must be back at 0 after the three events.
    EXPECT_EQ(artwork().outstandingBlocks(), 0);
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
    (void)unstamped;
}

// Undo and redo report on the current document, and a close names the document it is given. A
// revert also goes to the current document, but only if that one is unmodified.
TEST_F(HostEventsTest, UndoRedoCloseAndRevertReachTheirDocument)
{
    EXPECT_EQ(engine->afterUndo(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onUndo " + doc() + " 3 1");
    EXPECT_EQ(engine->afterRedo(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onRedo " + doc() + " 3 1");

    // B becomes the current document here, while the close event gets its handle as an argument.
    uint32_t other = artwork().newDocument("B");
    EXPECT_EQ(engine->documentClosed(handle<AIDocumentHandle>(other)), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onClosed " + std::to_string(static_cast<jint>(other)));

    // With B current and modified, afterRevert succeeds without calling Java. Once the unmodified
    // A is active again, the same call reaches A.
    artwork().findDocument(other)->modified = true;
    size_t calls = callCount("com/quillmorph/ai/Document");
    EXPECT_EQ(engine->afterRevert(), kNoErr);
    EXPECT_EQ(callCount("com/quillmorph/ai/Document"), calls) << "a modified document gets no onRevert";
    artwork().activate(documentId);
    EXPECT_EQ(engine->afterRevert(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"), "onRevert " + doc());
}

// Unlike a selection event, this one lists plain handles without previous values, and unstamped
// art is included.
TEST_F(HostEventsTest, BeforeClearHandsJavaTheSelectionOrNothingWithoutADocument)
{
    uint32_t first = selectedPath();
    uint32_t second = selectedPath();
    EXPECT_EQ(engine->beforeClear(), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Document"),
              "onClear " + doc() + " [" + std::to_string(static_cast<jint>(first)) + ", " + std::to_string(static_cast<jint>(second)) + "]");
    EXPECT_EQ(artwork().outstandingBlocks(), 0);

    artwork().closeDocument(documentId);
    size_t calls = callCount("com/quillmorph/ai/Document");
    // The host is made to answer the document query with this code. It has to come back unchanged,
    // and Java must not be called.
    host().injectError(kAIDocumentSuite, "GetDocument", fourCharCode("DOC?"));
    EXPECT_EQ(engine->beforeClear(), fourCharCode("DOC?")) << "the host's own answer without a document";
    host().clearInjectedErrors();
    EXPECT_EQ(callCount("com/quillmorph/ai/Document"), calls);
}

// The record lists the tool, selector, position, pressure and modifiers in that order. The
// modifiers 0x1234 appear as 4660. Java's answer is a cursor number: 130 is set in the host, while
// 0 means no change.
TEST_F(HostEventsTest, AToolEventPassesItsModifiersAndSetsTheCursorJavaAsksFor)
{
    AIEventRecord event{};
    event.modifiers = 0x1234;
    AIToolMessage message{};
    message.tool = handle<AIToolHandle>(77);
    message.cursor = {10.5f, -2.0f};
    message.pressure = 128;
    message.event = &event;
    setStaticIntField(env, "com/quillmorph/ai/Tool", "cursorResult", 130);
    EXPECT_EQ(engine->toolHandleEvent("AI Tool Mouse Drag", &message), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Tool"), "onHandleEvent 77 AI Tool Mouse Drag 10.5 -2.0 128 4660");
    EXPECT_EQ(host().cursors(), std::vector<int>{130});

    // The message is otherwise the same, so only the missing event record can turn the modifiers
    // into 0.
    message.event = nullptr;
    setStaticIntField(env, "com/quillmorph/ai/Tool", "cursorResult", 0);
    EXPECT_EQ(engine->toolHandleEvent("AI Track Tool Cursor", &message), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Tool"), "onHandleEvent 77 AI Track Tool Cursor 10.5 -2.0 128 0")
        << "no event record: no modifiers";
    EXPECT_EQ(host().cursors().size(), 1u) << "a tool answer of 0 leaves the cursor alone";
}

// Sends 43 different selectors per round, in two rounds. In the second round the early ones come
// back after many others have passed through, so a kept string that was replaced or mixed up would
// show as the wrong text.
TEST_F(HostEventsTest, EveryToolSelectorReachesJavaAsItsOwnTextAlsoBeyondTheOnesKept)
{
    AIToolMessage message{};
    message.tool = handle<AIToolHandle>(77);
    for (int round = 0; round < 2; ++round) {
        // Each of these begins with "AI Tool Mouse", so a comparison of prefixes only would
        // confuse them.
        for (const char* selector : {"AI Tool Mouse Drag", "AI Tool Mouse Dragged", "AI Tool Mouse"}) {
            ASSERT_EQ(engine->toolHandleEvent(selector, &message), kNoErr);
            EXPECT_EQ(lastCall("com/quillmorph/ai/Tool"), std::string("onHandleEvent 77 ") + selector + " 0.0 0.0 0 0");
        }
        // More selectors than the engine keeps strings for.
        for (int i = 0; i < 40; ++i) {
            // The text lives for one pass only, and the next selector may be at the same address.
            // A selector recognised by its pointer would then give the previous text.
            std::string selector = "AI Tool Selector " + std::to_string(i);
            ASSERT_EQ(engine->toolHandleEvent(selector.c_str(), &message), kNoErr);
            EXPECT_EQ(lastCall("com/quillmorph/ai/Tool"), "onHandleEvent 77 " + selector + " 0.0 0.0 0 0");
        }
    }
}

// These callbacks carry Java's answer back to the host in the message: the result art and the
// input type mask. An edit returns nothing that way and instead makes the host update the
// parameters of its context, here 7, once.
TEST_F(HostEventsTest, LiveEffectsWriteBackWhatJavaAnswersAndUpdateTheParameters)
{
    AILiveEffectEditMessage edit{};
    edit.effect = handle<AILiveEffectHandle>(5);
    edit.parameters = handle<AIDictionaryRef>(6);
    edit.context = handle<AILiveEffectParamContext>(7);
    edit.allowPreview = 1;
    EXPECT_EQ(engine->liveEffectEditParameters(&edit), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/LiveEffect"), "onEditParameters 5 6 7 true");
    EXPECT_EQ(qmhost::parameterUpdates(7), 1);

    uint32_t source = artwork().newArt(group, kPathArt);
    AILiveEffectGoMessage go{};
    go.effect = handle<AILiveEffectHandle>(5);
    go.art = handle<AIArtHandle>(source);
    // An arbitrary number that differs from the source art, so the replaced handle can be
    // recognised.
    setStaticIntField(env, "com/quillmorph/ai/LiveEffect", "calculateResult", 9001);
    EXPECT_EQ(engine->liveEffectCalculate(&go), kNoErr);
    EXPECT_EQ(go.art, handle<AIArtHandle>(9001)) << "the result art replaces the message's art";

    AILiveEffectInputTypeMessage input{};
    input.art = handle<AIArtHandle>(source);
    // Starts as -1, so 0x24 can only have come from Java.
    input.typeMask = -1;
    setStaticIntField(env, "com/quillmorph/ai/LiveEffect", "inputTypeResult", 0x24);
    EXPECT_EQ(engine->liveEffectGetInputType(&input), kNoErr);
    EXPECT_EQ(input.typeMask, 0x24);
}

// Each message has its own number per field, from 31 to 35, so the recorded text shows which field
// went where. For onDraw the order is 33, 35, 34.
TEST_F(HostEventsTest, MenusTimersAndAnnotatorsCallTheirStaticHandlers)
{
    AIMenuMessage menu{};
    menu.menuItem = handle<AIMenuItemHandle>(31);
    EXPECT_EQ(engine->menuItemExecute(&menu), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ui/MenuItem"), "onSelect 31");
    EXPECT_EQ(engine->menuItemUpdate(&menu, 1, 0, 1), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ui/MenuItem"), "onUpdate 31 1 0 1");

    AITimerMessage timer{};
    timer.timer = handle<AITimerHandle>(32);
    EXPECT_EQ(engine->timerExecute(&timer), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/qm/Timer"), "onExecute 32");

    AIAnnotatorMessage annotation{};
    annotation.annotator = handle<AIAnnotatorHandle>(33);
    annotation.view = handle<AIDocumentViewHandle>(34);
    annotation.port = handle<AIPortRef>(35);
    EXPECT_EQ(engine->annotatorDraw(&annotation), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Annotator"), "onDraw 33 35 34 " + doc())
        << "the port comes before the view, and the working document last";
    EXPECT_EQ(engine->annotatorInvalidate(&annotation), kNoErr);
    EXPECT_EQ(lastCall("com/quillmorph/ai/Annotator"), "onInvalidate 33");
}

// One callback with its two ways to fail. A null suite means that the part with the failed host
// query is skipped for that case.
struct FailureCase {
    const char* what;
    const char* javaCallback;  // made to throw; null when the callback cannot fail in Java here
    const char* suite;         // its first host query, made to fail; null when it has none
    const char* function;
    std::function<ASErr(QuillmorphEngine*)> deliver;
};

// Each case with a suite is delivered twice. First its host query fails, and the callback must
// return that error and report nothing. Then the Java side throws, and the callback must return
// kExceptionErr, report the failure and leave nothing pending.
TEST_F(HostEventsTest, EachCallbackAnswersAFailedQueryWithItsErrorAndAJavaFailureWithExpt)
{
    // Static, so the lambdas in the table can use the messages without capturing them.
    static AIMenuMessage menu{};
    static AIToolMessage tool{};
    static AITimerMessage timer{};
    static AIAnnotatorMessage annotation{};
    static AILiveEffectEditMessage edit{};
    const FailureCase cases[] = {
        {"selection", "Document.onSelectionChanged", kAIMatchingArtSuite, "GetSelectedArt",
         [](QuillmorphEngine* e) { return e->selectionChanged(); }},
        {"undo", "Document.onUndo", kAIUndoSuite, "CountTransactions", [](QuillmorphEngine* e) { return e->afterUndo(); }},
        {"redo", "Document.onRedo", kAIDocumentSuite, "GetDocument", [](QuillmorphEngine* e) { return e->afterRedo(); }},
        {"clear", "Document.onClear", kAIDocumentSuite, "GetDocument", [](QuillmorphEngine* e) { return e->beforeClear(); }},
        {"revert", "Document.onRevert", kAIDocumentSuite, "GetDocumentModified",
         [](QuillmorphEngine* e) { return e->afterRevert(); }},
        {"menu", "MenuItem.onSelect", nullptr, nullptr, [](QuillmorphEngine* e) { return e->menuItemExecute(&menu); }},
        {"tool", "Tool.onHandleEvent", nullptr, nullptr,
         [](QuillmorphEngine* e) { return e->toolHandleEvent("AI Select", &tool); }},
        {"timer", "Timer.onExecute", nullptr, nullptr, [](QuillmorphEngine* e) { return e->timerExecute(&timer); }},
        {"annotation", "Annotator.onDraw", nullptr, nullptr, [](QuillmorphEngine* e) { return e->annotatorDraw(&annotation); }},
        {"engine event", "QuillmorphEngine.onHandleEvent", nullptr, nullptr,
         [](QuillmorphEngine* e) { return e->callOnHandleEvent(QuillmorphEngine::kAboutEvent); }},
        {"live effect", "LiveEffect.onEditParameters", nullptr, nullptr,
         [](QuillmorphEngine* e) { return e->liveEffectEditParameters(&edit); }},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.what);
        if (failure.suite) {
            host().injectError(failure.suite, failure.function, kInjected);
            // The output accumulates over the cases, so silence is checked by comparing it with
            // its state just before the call.
            std::string before = readCapturedOutput(env);
            EXPECT_EQ(failure.deliver(engine), kInjected);
            EXPECT_EQ(readCapturedOutput(env), before) << "a failed query is not reported";
            // Must come before the Java part. With the query still failing, the callback would
            // return early and never reach Java.
            host().clearInjectedErrors();
        }
        makeJavaCallbackFail(env, failure.javaCallback);
        EXPECT_EQ(failure.deliver(engine), kExceptionErr);
        makeJavaCallbackFail(env, nullptr);
        // Each case names a different callback, so this text cannot be left over from an earlier
        // case.
        EXPECT_NE(readCapturedOutput(env).find(std::string(failure.javaCallback) + " fails as asked"), std::string::npos)
            << "the Java failure is reported";
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // The edit message is zeroed, so its context is 0. The failure in Java must come before the
    // update is asked for.
    EXPECT_EQ(qmhost::parameterUpdates(0), 0) << "no parameter update after a failed edit";
}

// The values that a successful call would overwrite are set first, and each must be unchanged
// after Java has thrown.
TEST_F(HostEventsTest, AFailedLiveEffectOrToolLeavesTheMessageAndTheCursorAlone)
{
    AILiveEffectGoMessage go{};
    go.art = handle<AIArtHandle>(artwork().newArt(group, kPathArt));
    AIArtHandle before = go.art;
    makeJavaCallbackFail(env, "LiveEffect.onCalculate");
    EXPECT_EQ(engine->liveEffectCalculate(&go), kExceptionErr);
    EXPECT_EQ(go.art, before);

    AILiveEffectInputTypeMessage input{};
    input.typeMask = 0x77;
    makeJavaCallbackFail(env, "LiveEffect.onGetInputType");
    EXPECT_EQ(engine->liveEffectGetInputType(&input), kExceptionErr);
    EXPECT_EQ(input.typeMask, 0x77);

    AIToolMessage tool{};
    // Without the failure this answer would set a cursor, so the empty list shows that it was not
    // used.
    setStaticIntField(env, "com/quillmorph/ai/Tool", "cursorResult", 130);
    makeJavaCallbackFail(env, "Tool.onHandleEvent");
    EXPECT_EQ(engine->toolHandleEvent("AI Select", &tool), kExceptionErr);
    EXPECT_TRUE(host().cursors().empty());
    makeJavaCallbackFail(env, nullptr);
}

// Adds a Dialog object with handle 501, which the records show as "Dialog 501". The tests call the
// engine's dialog callbacks with it and fill its tracker or drawer field when they need one.
class DialogBridgeTest : public HostEventsTest {
protected:
    void SetUp() override
    {
        HostEventsTest::SetUp();
        handler = allocate("com/quillmorph/ui/Dialog", {{"handle", 501}});
    }
    void TearDown() override
    {
        // Deleted before the base class is torn down, while the environment is still in use.
        if (handler) env->DeleteLocalRef(handler);
        HostEventsTest::TearDown();
    }
    // Looks up the field in the handler's own class. The signature must be the declared type of
    // the field, not the class of the value.
    void setObjectField(const char* field, const char* signature, jobject value)
    {
        jclass cls = env->GetObjectClass(handler);
        env->SetObjectField(handler, env->GetFieldID(cls, field, signature), value);
        env->DeleteLocalRef(cls);
    }

    jobject handler = nullptr;
};

// The type text is read from the host's notifier. Destruction has no notifier, so there the engine
// supplies the text itself.
TEST_F(DialogBridgeTest, NotificationsCarryTheNotifiersTypeAndDestructionItsOwnText)
{
    uint32_t notifier = qmhost::newNotifier("ADM User Changed Notifier");
    engine->callOnNotify(env, handler, handle<ADMNotifierRef>(notifier));
    EXPECT_EQ(lastCall("com/quillmorph/ui/NotificationHandler"), "onNotify Dialog 501 ADM User Changed Notifier");
    // Of these 100 characters 63 arrive, as the terminating zero takes the last of the 64 bytes.
    uint32_t longType = qmhost::newNotifier(std::string(100, 't'));
    engine->callOnNotify(env, handler, handle<ADMNotifierRef>(longType));
    EXPECT_EQ(lastCall("com/quillmorph/ui/NotificationHandler"), "onNotify Dialog 501 " + std::string(63, 't'))
        << "a type text is read into 64 bytes";
    engine->callOnDestroy(env, handler);
    EXPECT_EQ(lastCall("com/quillmorph/ui/NotificationHandler"), "onNotify Dialog 501 ADM Destroy Notifier");

    makeJavaCallbackFail(env, "NotificationHandler.onNotify");
    engine->callOnDestroy(env, handler);
    makeJavaCallbackFail(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck()) << "onNotify is called in the reporting form";
}

// True lets the host go on with its own tracking. It is the answer when the dialog has no tracker
// and when the tracker throws; otherwise Java's answer counts.
TEST_F(DialogBridgeTest, TrackingAsksTheHandlersTrackerAndAnswersTrueWithoutOneOrOnFailure)
{
    qmhost::TrackerState state;
    state.x = 12;
    state.y = -4;
    state.action = 3;
    state.modifiers = 0x200;
    state.mouseState = 1;
    // Chosen for the sign: as a signed 16-bit number this would reach Java as -1 instead of 65535.
    // Likewise the time below would be -16 as a signed int instead of 4294967280.
    state.virtualKey = 0xFFFF;
    state.character = 'q';
    state.time = 0xFFFFFFF0u;
    ADMTrackerRef tracker = handle<ADMTrackerRef>(qmhost::newTracker(state));

    EXPECT_TRUE(engine->callOnTrack(env, handler, tracker)) << "no Java tracker: the host tracks";
    EXPECT_EQ(callCount("com/quillmorph/ui/Tracker"), 0u);

    jobject trackerObject = allocate("com/quillmorph/ui/Tracker");
    setObjectField("tracker", "Lcom/quillmorph/ui/Tracker;", trackerObject);
    // False differs from the fallback of true, so it proves that Java was asked.
    setStaticBooleanField(env, "com/quillmorph/ui/Tracker", "trackResult", false);
    EXPECT_FALSE(engine->callOnTrack(env, handler, tracker));
    EXPECT_EQ(lastCall("com/quillmorph/ui/Tracker"),
              "onTrack Dialog 501 " + std::to_string(toJavaHandle(tracker)) + " 3 512 12 -4 1 65535 113 4294967280")
        << "the key zero-extended, the time unsigned";
    makeJavaCallbackFail(env, "Tracker.onTrack");
    // The tracker is still set to answer false, so true here comes from the handling of the
    // failure.
    EXPECT_TRUE(engine->callOnTrack(env, handler, tracker)) << "a failing handler lets the host track";
    makeJavaCallbackFail(env, nullptr);
    env->DeleteLocalRef(trackerObject);
}

// Follows the same rule as tracking: true without a Java drawer or after a failure, and Java's
// answer otherwise.
TEST_F(DialogBridgeTest, DrawingHandsTheHostDrawerToTheJavaDrawer)
{
    ADMDrawerRef drawer = handle<ADMDrawerRef>(606);
    EXPECT_TRUE(engine->callOnDraw(env, handler, drawer)) << "no Java drawer: the host draws";
    jobject drawerObject = allocate("com/quillmorph/ui/Drawer");
    setObjectField("drawer", "Lcom/quillmorph/ui/Drawer;", drawerObject);
    setStaticBooleanField(env, "com/quillmorph/ui/NotificationHandler", "drawResult", false);
    EXPECT_FALSE(engine->callOnDraw(env, handler, drawer));
    // The host's drawer is passed by writing its handle into the dialog's own Drawer object, so
    // the Java side finds it there.
    EXPECT_EQ(intField(drawerObject, "handle"), 606);
    makeJavaCallbackFail(env, "NotificationHandler.onDraw");
    EXPECT_TRUE(engine->callOnDraw(env, handler, drawer));
    makeJavaCallbackFail(env, nullptr);
    env->DeleteLocalRef(drawerObject);
}

// Tries the same key in three states: absent, holding the string "17" and holding the Integer 17.
// Only the last counts; the string is not parsed, and the other two give 0.
TEST_F(HostEventsTest, TheParameterContextIsTheNumberUnderContext)
{
    jclass mapClass = env->FindClass("java/util/HashMap");
    jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    EXPECT_EQ(engine->getParametersContext(env, map), 0) << "no context";
    jstring key = env->NewStringUTF("context");
    jstring text = env->NewStringUTF("17");
    // Map.put returns the previous value as a local reference, which is deleted at once. It is
    // null the first time, and DeleteLocalRef accepts that.
    env->DeleteLocalRef(env->CallObjectMethod(map, put, key, text));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(engine->getParametersContext(env, map), 0) << "not a number";
    jclass integerClass = env->FindClass("java/lang/Integer");
    jobject seventeen = env->NewObject(integerClass, env->GetMethodID(integerClass, "<init>", "(I)V"), 17);
    ASSERT_FALSE(env->ExceptionCheck());
    // Replaces the string under the same key, so one map serves all three checks.
    env->DeleteLocalRef(env->CallObjectMethod(map, put, key, seventeen));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(engine->getParametersContext(env, map), 17);
    for (jobject local : {seventeen, static_cast<jobject>(integerClass), static_cast<jobject>(text),
                          static_cast<jobject>(key), map, static_cast<jobject>(mapClass)})
        env->DeleteLocalRef(local);
}

// Local references are freed by themselves only when a native method returns to Java, and this
// loop never does. Each array must therefore be released by the engine. The Java class keeps
// references that do not hold the arrays, so an array that survives collection is one that native
// code still holds.
TEST_F(HostEventsTest, TenThousandEventsLeaveNoLocalReferenceBehind)
{
    uint32_t path = selectedPath();
    wrapArtHandle(env, handle<AIArtHandle>(path));  // stamped: every event hands Java an array
    env->ExceptionClear();
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(engine->selectionChanged(), kNoErr);

    jclass system = env->FindClass("java/lang/System");
    jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    jclass documentClass = findCoreClass(env, "com/quillmorph/ai/Document");
    jobject received = env->GetStaticObjectField(
        documentClass, env->GetStaticFieldID(documentClass, "receivedArrays", "Ljava/util/List;"));
    jclass listClass = env->FindClass("java/util/List");
    jmethodID size = env->GetMethodID(listClass, "size", "()I");
    jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
    jclass referenceClass = env->FindClass("java/lang/ref/Reference");
    jmethodID referent = env->GetMethodID(referenceClass, "get", "()Ljava/lang/Object;");
    jint count = env->CallIntMethod(received, size);
    ASSERT_FALSE(env->ExceptionCheck());
    // Each event must have handed over one array; with fewer, a result of none alive would prove
    // less.
    ASSERT_EQ(count, 10000);
    int alive = 10000;
    // System.gc is only a request, so it is repeated up to five times before an array counts as
    // held. Each pass counts again from zero.
    for (int attempt = 0; attempt < 5 && alive > 0; ++attempt) {
        env->CallStaticVoidMethod(system, gc);
        ASSERT_FALSE(env->ExceptionCheck());
        alive = 0;
        for (jint i = 0; i < 10000; ++i) {
            jobject weak = env->CallObjectMethod(received, get, i);
            ASSERT_FALSE(env->ExceptionCheck());
            jobject array = env->CallObjectMethod(weak, referent);
            ASSERT_FALSE(env->ExceptionCheck());
            if (array) ++alive;
            // Reference.get gives a new strong reference to a live array. Without this delete the
            // test itself would keep the array alive for the next pass.
            if (array) env->DeleteLocalRef(array);
            env->DeleteLocalRef(weak);
        }
    }
    EXPECT_EQ(alive, 0) << "arrays still held: local references piled up on the host thread";
    for (jobject local : {static_cast<jobject>(referenceClass), static_cast<jobject>(listClass), received,
                          static_cast<jobject>(documentClass), static_cast<jobject>(system)})
        env->DeleteLocalRef(local);
}

}  // namespace
