// The natives of ai.Tracing, called through JNI on wrappers as Java calls them: the sixteen options
// in the tracing's options dictionary (their keys and kinds, the one markDirty() per change, the
// dictionary counts), absent entries and a tracing without options, options of another document,
// a failing markDirty(), tracing again and making a tracing above its raster.
#include <algorithm>
#include <string>
#include <vector>

#include "host/TracingModel.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;
using qmhost::DictionaryEntry;

// The first test checks that the key in each row of kOptions starts with this text, so a key
// mistyped in its leading part fails before its setter is tried.
constexpr char kKeyPrefix[] = "adobe/tracing/";

// One option: its natives, the host's key and the kind of its entry (the natives' descriptor
// letter), and a value to set that no new tracing starts with.
struct OptionCase {
    // Native names are passed to JNI as they stand in Java, which is why a few carry the native
    // prefix and the rest do not.
    const char* getter;
    const char* setter;
    const char* key;
    // The letter does double duty: get() and set() splice it into a JNI descriptor, and
    // entryTypeOf() picks the dictionary type from it.
    char kind;
    // One double serves the three kinds. The fractions in the table, such as 150.5 and 7.25, are
    // exact in a float too, so the tests can compare with EXPECT_EQ instead of a tolerance.
    double value;
};

const OptionCase kOptions[] = {
    {"getResample", "setResample", "adobe/tracing/resample", 'Z', 1},
    {"getResampleResolution", "setResampleResolution", "adobe/tracing/resolution", 'F', 150.5},
    {"nativeGetMode", "nativeSetMode", "adobe/tracing/mode", 'I', 2},
    {"getBlur", "setBlur", "adobe/tracing/ip/blur", 'F', 1.25},
    {"getThreshold", "setThreshold", "adobe/tracing/ip/threshold", 'I', 200},
    {"getMaxColors", "setMaxColors", "adobe/tracing/ip/maxcolors", 'I', 12},
    {"getFills", "setFills", "adobe/tracing/tracing/fills", 'Z', 0},
    {"getStrokes", "setStrokes", "adobe/tracing/tracing/strokes", 'Z', 1},
    {"getMaxStrokeWeight", "setMaxStrokeWeight", "adobe/tracing/tracing/maxstrokeweight", 'F', 3.5},
    {"getMinStrokeLength", "setMinStrokeLength", "adobe/tracing/tracing/minstrokelength", 'F', 7.25},
    {"getPathTightness", "setPathTightness", "adobe/tracing/tracing/pathtightness", 'F', 0.5},
    {"getCornerAngle", "setCornerAngle", "adobe/tracing/tracing/cornerangle", 'F', 45},
    // Values pass unchanged: nothing checks a range.
    {"getMinArea", "setMinArea", "adobe/tracing/tracing/minimumarea", 'I', -3},
    {"nativeGetVectorDisplay", "nativeSetVectorDisplay", "adobe/tracing/visualize/vector", 'I', 2},
    {"nativeGetRasterDisplay", "nativeSetRasterDisplay", "adobe/tracing/visualize/raster", 'I', 3},
    {"getLivePaint", "setLivePaint", "adobe/tracing/output/livepaint", 'Z', 1},
};

// The entry type a kind is stored as.
DictionaryEntry::Type entryTypeOf(char kind)
{
    return kind == 'Z' ? DictionaryEntry::kBoolean : kind == 'I' ? DictionaryEntry::kInteger : DictionaryEntry::kReal;
}

// Another value of the option's kind.
double otherValue(const OptionCase& option) { return option.kind == 'Z' ? 1 - option.value : option.value + 2; }

// SetUp() leaves one raster with a tracing above it and a Java wrapper for that tracing. The tests
// then work from two sides: get() and set() go through JNI on the wrapper, while entry() and
// storeInHost() go straight to the host model, so that a setter and getter that merely agree with
// each other are not enough to pass. markDirtyCalls() counts from the last clearCommits(), so a
// test that expects an exact count has to clear at the right moment.
class TracingTest : public ItemFixture {
protected:
    // The raster has to exist before the tracing and the tracing before its wrapper, and the
    // commit log is emptied last.
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Tracing");
        // The local reference is deleted on the next line, so the fixture keeps a global one for
        // the static nativeCreate calls.
        tracingClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        raster = newRaster(layerArt);
        tracing = tracingAbove(raster);
        // A fatal failure in SetUp() keeps the test body from running, so the tests may take
        // tracing to be a real id.
        ASSERT_NE(tracing, 0u);
        wrapper = wrap(tracing);
        ASSERT_TRUE(isA(wrapper, "com/quillmorph/ai/Tracing"));
        // Whatever was logged while the objects were made is dropped here, so the markDirty()
        // counts in the tests start from zero.
        clearCommits();
    }
    void TearDown() override
    {
        // Still null when SetUp() stopped before the class was found. The reference is given back
        // before the base class takes down its own part.
        if (tracingClass) env->DeleteGlobalRef(tracingClass);
        ItemFixture::TearDown();
    }

    // Raster art made directly in the host's model.
    static uint32_t newRaster(uint32_t parent) { return artwork().newArt(parent, kRasterArt); }

    // The raster's id is passed twice, as the art the position refers to and as the art to trace.
    static uint32_t tracingAbove(uint32_t rasterId)
    {
        return qmhost::newTracing(rasterId, PaintOrder::Above, rasterId);
    }

    // The option's natives, their values as doubles.
    double get(jobject object, const OptionCase& option)
    {
        // For kind F this gives "()F", a method without arguments that returns a float.
        const std::string descriptor = std::string("()") + option.kind;
        switch (option.kind) {
        case 'Z': return native<jboolean>(object, option.getter, descriptor.c_str());
        case 'I': return native<jint>(object, option.getter, descriptor.c_str());
        // Widening a float to double loses nothing, so callers compare the result with a value
        // cast to float.
        default: return native<jfloat>(object, option.getter, descriptor.c_str());
        }
    }
    void set(jobject object, const OptionCase& option, double value)
    {
        const std::string descriptor = std::string("(") + option.kind + ")V";
        switch (option.kind) {
        case 'Z': native<void>(object, option.setter, descriptor.c_str(), value != 0); break;
        // The cast makes the argument match the descriptor: the native is declared to take an int,
        // and the table holds a double.
        case 'I': native<void>(object, option.setter, descriptor.c_str(), static_cast<jint>(value)); break;
        default: native<void>(object, option.setter, descriptor.c_str(), static_cast<jfloat>(value)); break;
        }
    }

    // The model's entries are looked up by number, so the key's text is first turned into the
    // host's key and then into its integer handle.
    static uint32_t keyId(const char* key)
    {
        return static_cast<uint32_t>(toJavaHandle(qmhost::Host::instance().dictionaryKey(key)));
    }
    // The entry under the key in the tracing's options; null when there is none.
    static const DictionaryEntry* entry(uint32_t tracingId, const char* key)
    {
        // A tracing whose options were dropped has no dictionary to find; that case and a missing
        // key both come back as null.
        qmhost::Dictionary* options = artwork().findDictionary(qmhost::tracingOptionsOf(tracingId));
        if (!options) return nullptr;
        auto found = options->entries.find(keyId(key));
        // The pointer leads into the model's own entries, so look the entry up again after
        // dropping it and do not hold on to it across changes.
        return found == options->entries.end() ? nullptr : &found->second;
    }
    static double entryValue(const DictionaryEntry& stored)
    {
        // The stored type decides which field counts; the other two may hold leftovers, as they do
        // in entries made by storeInHost().
        switch (stored.type) {
        case DictionaryEntry::kBoolean: return stored.boolean ? 1 : 0;
        case DictionaryEntry::kInteger: return stored.integer;
        default: return stored.real;
        }
    }
    // Stores the value as the host would, without the natives.
    static void storeInHost(uint32_t tracingId, const OptionCase& option, double value)
    {
        // All three value fields are filled and the type tells readers which to use. For 150.5 of
        // kind F the boolean is true, the integer 150 and the real 150.5.
        DictionaryEntry stored{entryTypeOf(option.kind)};
        stored.boolean = value != 0;
        stored.integer = static_cast<int32_t>(value);
        stored.real = static_cast<float>(value);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // to its own checks.
        ASSERT_TRUE(artwork().setEntry(qmhost::tracingOptionsOf(tracingId), keyId(option.key), stored));
    }

    // How often Java's markDirty() ran on the tracing since the last clearCommits().
    int markDirtyCalls(uint32_t tracingId)
    {
        int count = 0;
        // The comparison adds 1 or 0. The whole text must match, so calls for another tracing are
        // not counted.
        for (const std::string& call : commits()) count += call == "markDirty " + idText(tracingId);
        return count;
    }
    // How many calls reached the dictionary suite since the mark.
    int dictionaryCallsSince(size_t mark)
    {
        int count = 0;
        // Reads, writes and reference counting in that suite count alike, which makes a result of
        // 0 a strong statement.
        for (const qmhost::CallRecord& call : host().callsSince(mark)) count += call.suite == kAIDictionarySuite;
        return count;
    }

    jclass tracingClass = nullptr;
    uint32_t raster = 0, tracing = 0;
    jobject wrapper = nullptr;
};

TEST_F(TracingTest, EveryOptionIsOneEntryOfItsKindUnderTheHostsKey)
{
    // Taken before the loop as a baseline, so the check at the end of a round speaks only of
    // references taken since.
    const int outstanding = artwork().outstandingDictionaryReferences();
    for (const OptionCase& option : kOptions) {
        SCOPED_TRACE(option.setter);
        // rfind() with position 0 can match only at the start of the string, so a result of 0
        // means the key begins with the prefix.
        ASSERT_EQ(std::string(option.key).rfind(kKeyPrefix, 0), 0u);
        // With the entry gone, the one found after the setter ran must have come from the setter
        // and not from the host's defaults.
        ASSERT_TRUE(qmhost::dropTracingOption(tracing, option.key));
        // Emptied for each option, so the expected count of 1 belongs to this setter alone.
        clearCommits();

        set(wrapper, option, option.value);
        EXPECT_EQ(thrown.className, "");
        const DictionaryEntry* stored = entry(tracing, option.key);
        ASSERT_NE(stored, nullptr) << "the setter wrote under " << option.key;
        EXPECT_EQ(stored->type, entryTypeOf(option.kind));
        // The setter took a float or a narrower kind, so the expectation goes through float as
        // well.
        EXPECT_EQ(entryValue(*stored), static_cast<float>(option.value));
        EXPECT_EQ(markDirtyCalls(tracing), 1) << "one markDirty() per change";

        EXPECT_EQ(get(wrapper, option), static_cast<float>(option.value)) << "set, then got";
        // The getter reads the very entry the host holds, not only what its setter wrote.
        storeInHost(tracing, option, otherValue(option));
        // The getter has now run twice and the host's value differs from the one set, so a result
        // kept from the first read would show.
        EXPECT_EQ(get(wrapper, option), static_cast<float>(otherValue(option)));
        EXPECT_EQ(thrown.className, "");
        EXPECT_EQ(markDirtyCalls(tracing), 1) << "a getter calls no markDirty()";
        EXPECT_EQ(artwork().outstandingDictionaryReferences(), outstanding) << "every count was given back";
    }
}

TEST_F(TracingTest, AnAbsentEntryReadsAsZero)
{
    for (const OptionCase& option : kOptions) {
        SCOPED_TRACE(option.getter);
        // Storing 1 first gives the drop something to remove and makes the option nonzero in its
        // kind; a getter that still saw the old entry would return 1.
        storeInHost(tracing, option, 1);
        ASSERT_TRUE(qmhost::dropTracingOption(tracing, option.key));
        EXPECT_EQ(get(wrapper, option), 0);
        EXPECT_EQ(thrown.className, "");
    }
}

TEST_F(TracingTest, WithoutOptionsNothingIsReadOrWrittenButEveryChangeIsMadeKnown)
{
    // Here the whole dictionary goes, not one entry, so the natives get no dictionary to ask.
    ASSERT_TRUE(qmhost::dropTracingOptions(tracing));
    for (const OptionCase& option : kOptions) {
        SCOPED_TRACE(option.setter);
        clearCommits();
        // The mark lies before both the getter and the setter, so the count of 0 below covers the
        // two together.
        const size_t mark = host().callMark();
        EXPECT_EQ(get(wrapper, option), 0);
        set(wrapper, option, option.value);
        EXPECT_EQ(thrown.className, "");
        EXPECT_EQ(dictionaryCallsSince(mark), 0) << "no dictionary, no dictionary call";
        EXPECT_EQ(markDirtyCalls(tracing), 1);
    }
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TracingTest, AFailedWriteIsStillMadeKnown)
{
    // setMaxColors() is an integer option, so its write goes through SetIntegerEntry and meets
    // this error.
    host().injectError(kAIDictionarySuite, "SetIntegerEntry", fourCharCode("TEST"));
    native<void>(wrapper, "setMaxColors", "(I)V", 12);
    EXPECT_EQ(thrown.className, "");
    // The 12 was not stored, and the failure reached Java neither as an exception nor as a missing
    // markDirty().
    EXPECT_EQ(entryValue(*entry(tracing, "adobe/tracing/ip/maxcolors")), 6) << "the host's default stays";
    EXPECT_EQ(markDirtyCalls(tracing), 1);
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TracingTest, OptionsOfATracingInAnotherDocumentChangeThereWithoutSwitching)
{
    const uint32_t other = newDocument("B");
    const uint32_t otherTracing = tracingAbove(newRaster(layerArtOf(other)));
    ASSERT_NE(otherTracing, 0u);
    jobject otherWrapper = wrap(otherTracing);
    // Work in B is finished, so the first document is put in front again; the otherWrapper calls
    // below then reach into a document that is not current.
    workIn(document);
    // Read after workIn(), so that a switch made by the preparation is not counted against the
    // setter.
    const int activations = artwork().activations();
    clearCommits();

    native<void>(otherWrapper, "setMaxColors", "(I)V", 12);
    EXPECT_EQ(native<jint>(otherWrapper, "getMaxColors", "()I"), 12);

    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(entryValue(*entry(otherTracing, "adobe/tracing/ip/maxcolors")), 12);
    EXPECT_EQ(entryValue(*entry(tracing, "adobe/tracing/ip/maxcolors")), 6) << "this document's tracing keeps its own";
    EXPECT_EQ(artwork().currentDocument(), document);
    EXPECT_EQ(artwork().activations(), activations) << "setters switch no document";
    EXPECT_EQ(markDirtyCalls(otherTracing), 1);
}

TEST_F(TracingTest, AThrowingMarkDirtyReachesTheCallerAfterTheWrite)
{
    // The callback is recorded and then throws, so the checks below find both the call and its
    // exception.
    failJavaCallback("Tracing.markDirty");
    native<void>(wrapper, "setStrokes", "(Z)V", true);
    EXPECT_EQ(thrown.className, "java.lang.RuntimeException");
    EXPECT_EQ(thrown.message, "Tracing.markDirty fails as asked");
    // The new value is in the dictionary although the caller sees an exception: the write comes
    // first and is not undone.
    EXPECT_EQ(entryValue(*entry(tracing, "adobe/tracing/tracing/strokes")), 1);
    EXPECT_EQ(markDirtyCalls(tracing), 1);
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TracingTest, AnInvalidItemFailsBeforeAnyChange)
{
    // Without the default entry, a null result afterwards proves that nothing was written; with
    // it, the check would have to tell an old value from a new one.
    ASSERT_TRUE(qmhost::dropTracingOption(tracing, "adobe/tracing/ip/threshold"));
    jclass itemClassLocal = findCoreClass(env, "com/quillmorph/ai/Item");
    // Only the Java flag is set. The host's tracing stays in place, so entry() can still look into
    // its options after the refused call.
    env->SetBooleanField(wrapper, env->GetFieldID(itemClassLocal, "removed", "Z"), JNI_TRUE);
    env->DeleteLocalRef(itemClassLocal);

    native<void>(wrapper, "setThreshold", "(I)V", 9);
    EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
    EXPECT_EQ(thrown.message, "The item is no longer valid, either due to deletion or undoing. Use isValid() checks "
                              "to avoid this error.");
    EXPECT_EQ(entry(tracing, "adobe/tracing/ip/threshold"), nullptr);
    EXPECT_EQ(markDirtyCalls(tracing), 0);
    EXPECT_EQ(native<jint>(wrapper, "getThreshold", "()I"), 0);
}

TEST_F(TracingTest, UpdateMakesTheTracingsDocumentCurrentAndTracesAgain)
{
    const uint32_t other = newDocument("B");
    const uint32_t otherTracing = tracingAbove(newRaster(layerArtOf(other)));
    jobject otherWrapper = wrap(otherTracing);
    // The first update then runs in the current document and the second has to switch to B.
    workIn(document);

    native<void>(wrapper, "update", "()V");
    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(qmhost::tracingUpdates(tracing), 1);

    native<void>(otherWrapper, "update", "()V");
    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(artwork().currentDocument(), other) << "the host traces in the current document only";
    EXPECT_EQ(qmhost::tracingUpdates(otherTracing), 1);
    // Still 1, so the second call traced the other document's tracing and did not repeat this one.
    EXPECT_EQ(qmhost::tracingUpdates(tracing), 1);
    EXPECT_EQ(markDirtyCalls(otherTracing), 0);
}

TEST_F(TracingTest, CreateMakesTheDocumentCurrentAndPutsTheTracingAboveTheRaster)
{
    // Newer art lies on top and children are listed from the top, so the list begins above,
    // source, below.
    const uint32_t below = rectangle(layerArt, 0, 10, 10, 0);
    const uint32_t source = newRaster(layerArt);
    const uint32_t above = rectangle(layerArt, 0, 10, 10, 0);
    const uint32_t other = newDocument("B");
    // Document 0 stands for the pending creation document when there is one, else the active one;
    // the host's current document is the other one either way.
    struct Case {
        const char* name;
        uint32_t creation;
        uint32_t active;
    };
    // Both rounds must end in the same document: in the first it is active with none pending, in
    // the second it is pending and wins over the active one.
    const Case rounds[] = {{"the active document", 0, document}, {"the pending document", document, other}};
    for (const Case& round : rounds) {
        SCOPED_TRACE(round.name);
        // The host starts each round in the wrong document, so the switch made by nativeCreate is
        // visible.
        artwork().activate(other);
        gWorkingDocument = handle<AIDocumentHandle>(other);
        gActiveDocument = handle<AIDocumentHandle>(round.active);
        gCreationDocument = handle<AIDocumentHandle>(round.creation);

        const jint made = native<jint>(tracingClass, "nativeCreate", "(II)I", 0, static_cast<jint>(source));
        EXPECT_EQ(thrown.className, "");
        ASSERT_NE(made, 0);
        const uint32_t madeId = static_cast<uint32_t>(made);
        EXPECT_EQ(artwork().currentDocument(), document);
        // The pending document is used up by the call; if it stayed set, a later creation would
        // land there as well.
        EXPECT_EQ(gCreationDocument, nullptr);
        EXPECT_EQ(qmhost::tracedRaster(madeId), source);
        EXPECT_EQ(sAITracing->IsTracing(art(madeId)), 1);
        const std::vector<uint32_t> children = childrenOf(layerArt);
        const auto at = std::find(children.begin(), children.end(), source);
        // Guards the step back to at - 1 below.
        ASSERT_NE(at, children.begin());
        // After round one the list begins above, made, source, below. In round two the new tracing
        // slips in between the earlier one and the source, so these checks hold again.
        EXPECT_EQ(*(at - 1), madeId) << "directly above the raster";
        EXPECT_EQ(*(at + 1), below);
        EXPECT_EQ(children.front(), above);
    }
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TracingTest, CreateOfArtThatIsNoRasterGivesNothing)
{
    const uint32_t path = rectangle(layerArt, 0, 10, 10, 0);
    // Counted after the path was added, so an equal number at the end means the refused calls left
    // no stray art behind.
    const size_t children = childrenOf(layerArt).size();
    EXPECT_EQ(native<jint>(tracingClass, "nativeCreate", "(II)I", static_cast<jint>(document), static_cast<jint>(path)),
              0);
    // A raster handle of 0 is turned down in the same quiet way as the path: 0 comes back and
    // nothing is thrown.
    EXPECT_EQ(native<jint>(tracingClass, "nativeCreate", "(II)I", static_cast<jint>(document), 0), 0);
    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(childrenOf(layerArt).size(), children);
}

}  // namespace
