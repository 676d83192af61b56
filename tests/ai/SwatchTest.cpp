// The natives of ai.Swatch and ai.SwatchList, called through JNI as Java calls them: which make the
// swatch's document current, new swatches at the end of the pending creation document's or the
// active document's list, removal, colours of every kind through the host's record, names, and the
// lists of documents by index and name, also of a document that has no list.
#include <functional>
#include <string>
#include <vector>

#include "engine/TokenTable.h"
#include "host/SwatchModel.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AISwatchList.h"
#include "tests/support/ItemFixture.h"
#include "tests/support/ValueText.h"

namespace {

using qmhost::artwork;
using qmhost::findSwatch;
using qmhost::swatchesOf;

// Tests pass this code to injectError to make one host function fail, and pass kNoErr to lift the
// failure again. An injection lasts until it is lifted, so a test that goes on must lift it first.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kSwatchClass[] = "com/quillmorph/ai/Swatch";
constexpr char kNameSignature[] = "()Ljava/lang/String;";
constexpr char kSetNameSignature[] = "(Ljava/lang/String;)V";
constexpr char kColorSignature[] = "()Lcom/quillmorph/ai/Color;";
constexpr char kSetColorSignature[] = "(Lcom/quillmorph/ai/Color;)V";
// Compared as a whole with the message of the Java exception that a wrapper with handle 0 raises,
// so a change of wording must be made here too.
constexpr char kStaleSwatch[] = "The swatch is no longer valid. Use isValid() checks to avoid this error.";
// Still positive as a jint. The lookup test passes it as the id of a document that does not exist
// and expects a count of 0 without an exception.
constexpr jint kStaleDocument = 0x7FFFFFF0;

// A host colour as text: its kind's name and the values tests set.
std::string hostColorText(const HostColor& color)
{
    // Each case below reads only the content member that belongs to color.kind.
    const HostColorContent& c = color.content;
    switch (color.kind) {
    case ColorKind::Gray: return "gray " + spacedValues(c.gray.gray);
    case ColorKind::RGB: return "rgb " + spacedValues(c.rgb.red, c.rgb.green, c.rgb.blue);
    case ColorKind::CMYK: return "cmyk " + spacedValues(c.cmyk.cyan, c.cmyk.magenta, c.cmyk.yellow, c.cmyk.black);
    // Origin, matrix and the other gradient values are left out of the text, so a test that
    // compares it does not check them.
    case ColorKind::Gradient: return "gradient " + spacedValues(c.gradient.gradient, c.gradient.angle, c.gradient.length);
    // Of the transform only tx is shown. The matrix 1 0 0 1 7 0 with pattern 88 gives "pattern 88
    // 7", which is enough to see that the matrix arrived.
    case ColorKind::Pattern: return "pattern " + spacedValues(c.pattern.pattern, c.pattern.transform.tx);
    case ColorKind::None: return "none";
    // A kind no test expects still gives a text with its number, so the failed comparison tells
    // which kind was stored.
    default: return "kind " + std::to_string(static_cast<int>(color.kind));
    }
}

// Every test starts with two documents: the fixture's own, which is current, and a second one.
// Wrapping a swatch of the second lets a test see whether a native switches documents. Helpers
// named after the model read the host's state directly, while the native calls go through JNI.
class SwatchTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        other = newDocument("B");
        // Comes after newDocument, so that the tests start in the fixture's document whichever one
        // the creation left current.
        workIn(document);
        swatchClass = findCoreClass(env, kSwatchClass);
        swatchListClass = findCoreClass(env, "com/quillmorph/ai/SwatchList");
        colorClass = findCoreClass(env, "com/quillmorph/ai/Color");
    }

    // The handle is not looked up here, so a test can wrap 0 to get a stale swatch.
    jobject wrapSwatch(uint32_t swatch, uint32_t documentId) { return wrapDocumentObject(kSwatchClass, swatch, documentId); }
    // Through the host's suite, as a script would elsewhere.
    static AISwatchListRef listOf(uint32_t documentId) { return handle<AISwatchListRef>(qmhost::swatchListOf(documentId)); }
    // The returned handle also serves as the model's id: tests give it to findSwatch and
    // wrapSwatch alike. The host names the new swatch "New Swatch" and gives it the gray value 1,
    // which the getName and getColor rows rely on.
    static uint32_t appendSwatch(uint32_t documentId)
    {
        return static_cast<uint32_t>(toJavaHandle(sAISwatchList->InsertNthSwatch(listOf(documentId), kSwatchListEnd)));
    }
    static void removeSwatch(uint32_t documentId, uint32_t swatch)
    {
        // The last argument asks the host to drop the swatch's custom colour as well, as the
        // native does.
        sAISwatchList->RemoveSwatch(listOf(documentId), handle<AISwatchRef>(swatch), true);
    }
    // The last swatch of the document's list.
    static uint32_t lastSwatchOf(uint32_t documentId) { return swatchesOf(documentId).back(); }
    // The swatch must still exist, because the result of findSwatch is used without a check.
    static std::string nameOf(uint32_t swatch) { return qmhost::utf8FromUtf16(findSwatch(swatch)->name); }

    // Finds the constructor by its JNI signature and passes the arguments on as they are. Their
    // C++ types have to fit that signature, for example jint{77} for I, 45.0 for D and 0.25f for
    // F.
    template <class... Arguments>
    jobject newCore(const char* className, const char* signature, Arguments... arguments)
    {
        jclass cls = findCoreClass(env, className);
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", signature), arguments...);
        env->DeleteLocalRef(cls);
        return made;
    }
    jobject colorNone()
    {
        // The shared Java constant, fetched anew on each call. Its identity is what marks "no
        // colour", so it is compared with IsSameObject.
        return env->GetStaticObjectField(colorClass, env->GetStaticFieldID(colorClass, "NONE", "Lcom/quillmorph/ai/Color;"));
    }
    // A Java colour as text: its class's simple name and its components, or the handle a gradient or
    // pattern colour refers to; the reference is dropped.
    std::string javaColorText(jobject color)
    {
        if (!color) return "(null)";
        std::string name = javaClassName(env, color);
        // "com.quillmorph.ai.RGBColor" becomes "RGBColor". For a name without a dot, npos + 1
        // wraps to 0 and the whole name is kept.
        std::string text = name.substr(name.rfind('.') + 1);
        // Gradient and pattern colours are told by their class first and shown by the handle they
        // refer to, so they do not reach the getComponents call below.
        if (text == "GradientColor") {
            text += " " + std::to_string(intField(color, "gradient"));
        } else if (text == "PatternColor") {
            text += " " + std::to_string(intField(color, "pattern"));
        } else if (env->IsSameObject(color, colorNone())) {
            text = "NONE";
        } else {
            // The alpha is the last component and -1 means that there is none: an opaque gray of
            // 0.25 gives "GrayColor 0.25 -1".
            auto components = native<jfloatArray>(color, "getComponents", "()[F");
            for (float value : floatElements(env, components)) text += " " + spacedValues(value);
            env->DeleteLocalRef(components);
        }
        env->DeleteLocalRef(color);
        return text;
    }

    // A static native that takes the document's id. The id 0 asks for the current document.
    jint listSize(jint documentId) { return native<jint>(swatchListClass, "nativeSize", "(I)I", documentId); }

    jclass swatchClass = nullptr, swatchListClass = nullptr, colorClass = nullptr;
    uint32_t other = 0;
};

// One instance native of Swatch, called on a swatch of another document than the script's.
struct SwatchNative {
    const char* native;
    std::function<std::string()> call;  // what the host answered or holds afterwards, as text
    bool activates;                     // the swatch's document is current afterwards
    std::string outcome;
};

// Each row runs one native on a fresh swatch of the second document while the first is current.
// Its text shows that the native did its work, and the current document afterwards shows whether
// it switched.
TEST_F(SwatchTest, SettersAndRemovalMakeTheSwatchsDocumentCurrentAndQueriesLeaveItAlone)
{
    // The rows' lambdas capture both variables by reference. The loop assigns them before each
    // call, so a row works on the swatch made for it.
    uint32_t swatch = 0;
    jobject wrapper = nullptr;
    const SwatchNative natives[] = {
        {"getName",
         [&] {
             jstring name = native<jstring>(wrapper, "getName", kNameSignature);
             return name ? javaText(env, name) : std::string("(null)");
         },
         false, "New Swatch"},
        {"setName",
         [&] {
             native<void>(wrapper, "setName", kSetNameSignature, javaString(env, u"Sky"));
             return nameOf(swatch);
         },
         true, "Sky"},
        {"getColor", [&] { return javaColorText(native<jobject>(wrapper, "getColor", kColorSignature)); }, false,
         "GrayColor 1 -1"},
        {"setColor",
         [&] {
             native<void>(wrapper, "setColor", kSetColorSignature,
                          newCore("com/quillmorph/ai/RGBColor", "(FFFF)V", 0.25f, 0.5f, 0.75f, -1.0f));
             return hostColorText(findSwatch(swatch)->color);
         },
         true, "rgb 0.25 0.5 0.75"},
        // From the list of the swatch's own document, which is current by then.
        {"nativeRemove",
         [&] {
             bool removed = native<bool>(wrapper, "nativeRemove", "()Z");
             // A new list holds two swatches and the appended one makes three, so "1 1 2" reads:
             // the native answered true, the swatch is gone and two are left.
             return spacedValues(removed, findSwatch(swatch) == nullptr, swatchesOf(other).size());
         },
         true, "1 1 2"},
    };
    for (const SwatchNative& row : natives) {
        SCOPED_TRACE(row.native);
        swatch = appendSwatch(other);
        wrapper = wrapSwatch(swatch, other);
        // Undoes the switch a setter in the row before has made. Without it a query row would
        // start in the wrong document and its check below would fail.
        workIn(document);
        EXPECT_EQ(row.call(), row.outcome);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), row.activates ? other : document);
        // The host's current document and the natives' own gWorkingDocument have to change
        // together, so both are compared.
        EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(row.activates ? other : document));
        // Brings the list back to its two swatches, which the count in the nativeRemove row
        // depends on. After that row there is nothing left to remove.
        if (findSwatch(swatch)) removeSwatch(other, swatch);
    }
}

struct CreateSwatchCase {
    const char* what;
    // Sets gCreationDocument to the second document while the first stays the active one, so the
    // two possible targets differ.
    bool pendingInOther;
    bool targetHasList;
};

// The target is the pending creation document if there is one, otherwise the active document. Each
// row checks that it became current, that the pending one was used up, and that its list grew by
// one or, without a list, stayed as it was.
TEST_F(SwatchTest, ANewSwatchEndsThePendingCreationDocumentsOrTheActiveDocumentsList)
{
    const CreateSwatchCase cases[] = {
        {"in the active document", false, true},
        {"in the pending creation document", true, true},
        {"in a document without a list", false, false},
    };
    for (const CreateSwatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row with the pending document leaves the second document current, so each row starts
        // again from the first.
        workIn(document);
        const uint32_t target = c.pendingInOther ? other : document;
        if (c.pendingInOther) gCreationDocument = handle<AIDocumentHandle>(other);
        // Read before the list is hidden and compared after it is shown again, so that both
        // readings are of the real contents.
        const std::vector<uint32_t> before = swatchesOf(target);
        qmhost::setHasSwatchList(target, c.targetHasList);
        const uint32_t made = static_cast<uint32_t>(native<jint>(swatchClass, "nativeCreate", "()I"));
        EXPECT_EQ(thrown.message, "");
        // Holds for the row without a list too: the document is made current even when no swatch
        // can be added.
        EXPECT_EQ(artwork().currentDocument(), target);
        EXPECT_EQ(gCreationDocument, nullptr);
        qmhost::setHasSwatchList(target, true);
        if (!c.targetHasList) {
            EXPECT_EQ(made, 0u);
            EXPECT_EQ(swatchesOf(target), before) << "nothing is added";
            continue;
        }
        // Stops here if nothing was added, before the last entry is taken for the new swatch.
        ASSERT_EQ(swatchesOf(target).size(), before.size() + 1);
        EXPECT_EQ(lastSwatchOf(target), made) << "at the end of the list";
        EXPECT_EQ(nameOf(made), "New Swatch");
    }
}

struct RemoveCase {
    const char* what;
    // Runs after the wrapper is made and the swatches are counted, just before the native is
    // called.
    std::function<void(uint32_t swatch)> prepare;
    // Kept apart from the next flag because the two can differ in meaning: for a swatch removed
    // earlier the native answers false, yet the swatch is not there either.
    bool removed;  // what the native answers
    bool remains;  // the swatch is still in its list afterwards
};

TEST_F(SwatchTest, RemovingASwatchOfAnotherDocumentActivatesItAndARefusalIsFalse)
{
    const RemoveCase cases[] = {
        {"a swatch of its list", [](uint32_t) {}, true, false},
        {"the host refuses", [this](uint32_t) { host().injectError(kAISwatchListSuite, "RemoveSwatch", kInjected); },
         false, true},
        {"the document has no list", [this](uint32_t) { qmhost::setHasSwatchList(other, false); }, false, true},
        {"a swatch removed before", [this](uint32_t swatch) { removeSwatch(other, swatch); }, false, false},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with two swatches and the rows share it. The first row takes one, the
        // next two keep theirs and the last takes the other, so a further row would find the list
        // empty unless it appends a swatch.
        const uint32_t swatch = swatchesOf(other).front();
        jobject wrapper = wrapSwatch(swatch, other);
        // Counted ahead of prepare, so a removal done there shows in the result: in the last row
        // one before and none afterwards.
        const size_t before = swatchesOf(other).size();
        c.prepare(swatch);
        EXPECT_EQ(native<bool>(wrapper, "nativeRemove", "()Z"), c.removed);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), other);
        // The injection and the hidden list are both undone before the counts are compared, and so
        // that they do not reach the next row.
        host().injectError(kAISwatchListSuite, "RemoveSwatch", kNoErr);
        qmhost::setHasSwatchList(other, true);
        EXPECT_EQ(swatchesOf(other).size(), c.remains ? before : before - 1);
        EXPECT_EQ(findSwatch(swatch) != nullptr, c.remains);
        if (c.removed) {
            // The model's record of the latest call, with its arguments as text. The size is
            // asserted first because the third argument is read by index.
            const qmhost::CallRecord call = host().calls(kAISwatchListSuite, "RemoveSwatch").back();
            ASSERT_EQ(call.arguments.size(), 3u);
            EXPECT_EQ(call.arguments[2], "1") << "the swatch's custom colour goes too";
        }
    }
}

struct ColorCase {
    const char* what;
    std::function<jobject()> color;
    std::string stored;    // the host's record afterwards
    std::string readBack;  // what getColor gives
};

TEST_F(SwatchTest, ColoursOfEveryKindAreStoredAsTheHostsRecordAndReadBackWithoutAlpha)
{
    // The translation of 7 is the one value of the matrix that the pattern row shows again.
    jobject matrix = newMatrix(1, 0, 0, 1, 7, 0);
    jobject origin = newCore("com/quillmorph/ai/Point", "(DD)V", 0.0, 0.0);
    const ColorCase cases[] = {
        {"RGB with alpha", [&] { return newCore("com/quillmorph/ai/RGBColor", "(FFFF)V", 0.25f, 0.5f, 0.75f, 0.5f); },
         "rgb 0.25 0.5 0.75", "RGBColor 0.25 0.5 0.75 -1"},
        {"gray", [&] { return newCore("com/quillmorph/ai/GrayColor", "(FF)V", 0.25f, -1.0f); }, "gray 0.25",
         "GrayColor 0.25 -1"},
        {"CMYK",
         [&] { return newCore("com/quillmorph/ai/CMYKColor", "(FFFFF)V", 0.5f, 0.25f, 0.0f, 1.0f, -1.0f); },
         "cmyk 0.5 0.25 0 1", "CMYKColor 0.5 0.25 0 1 -1"},
        {"a gradient",
         [&] {
             return newCore("com/quillmorph/ai/GradientColor", "(ILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V",
                            jint{77}, origin, 45.0, 100.0, matrix, 0.0, 0.0);
         },
         "gradient 77 45 100", "GradientColor 77"},
        {"a pattern", [&] { return newCore("com/quillmorph/ai/PatternColor", "(ILcom/quillmorph/ai/Matrix;)V", jint{88}, matrix); },
         "pattern 88 7", "PatternColor 88"},
        {"none", [&] { return colorNone(); }, "none", "NONE"},
    };
    // Taken before the loop and compared after it, so a token left behind by any row shows as a
    // higher count.
    const size_t liveTokens = liveTokenCount();
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t swatch = swatchesOf(document).front();
        jobject wrapper = wrapSwatch(swatch, document);
        native<void>(wrapper, "setColor", kSetColorSignature, c.color());
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(hostColorText(findSwatch(swatch)->color), c.stored);
        EXPECT_EQ(javaColorText(native<jobject>(wrapper, "getColor", kColorSignature)), c.readBack);
        EXPECT_EQ(thrown.message, "");
    }
    EXPECT_EQ(liveTokenCount(), liveTokens) << "the records' tokens live only while Java fills them";

    // A record the host did not fill is no colour.
    host().injectError(kAISwatchListSuite, "GetSwatchColor", kInjected);
    // The host's error becomes null for the script, not an exception.
    EXPECT_EQ(native<jobject>(wrapSwatch(swatchesOf(document).front(), document), "getColor", kColorSignature), nullptr);
    EXPECT_EQ(thrown.message, "");
}

// Unlike symbol names, swatch names keep their outer blanks. A null name is still handed to the
// host, which refuses it, and a failing name query answers null without an exception.
TEST_F(SwatchTest, NamesReachTheHostAsTheyAreAndANullNameOrAHostErrorChangesNothing)
{
    const uint32_t swatch = swatchesOf(document).front();
    jobject wrapper = wrapSwatch(swatch, document);
    // Compared again at the end, also after the refused name and the failed query, so those paths
    // too must release the strings they made.
    const int liveStrings = qmhost::liveUnicodeStrings();
    native<void>(wrapper, "setName", kSetNameSignature, javaString(env, u" Sea "));
    EXPECT_EQ(nameOf(swatch), " Sea ") << "swatch names are not prepared";
    native<void>(wrapper, "setName", kSetNameSignature, nullptr);
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(nameOf(swatch), " Sea ") << "the empty host string is refused";
    ASSERT_EQ(host().calls(kAISwatchListSuite, "SetSwatchName").back().arguments.size(), 2u);
    EXPECT_EQ(host().calls(kAISwatchListSuite, "SetSwatchName").back().arguments[1], "null");

    host().injectError(kAISwatchListSuite, "GetSwatchName", kInjected);
    EXPECT_EQ(native<jstring>(wrapper, "getName", kNameSignature), nullptr);
    EXPECT_EQ(thrown.message, "");
    host().injectError(kAISwatchListSuite, "GetSwatchName", kNoErr);
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings) << "every host string is given back";

    // Handle 0 stands for no swatch, so here the native throws, where a host error only gave null.
    jobject stale = wrapSwatch(0, document);
    EXPECT_EQ(native<jobject>(stale, "getColor", kColorSignature), nullptr);
    EXPECT_EQ(thrown.message, kStaleSwatch);
}

TEST_F(SwatchTest, TheSwatchListOfADocumentOrOfTheCurrentOneCountsAndFindsWithoutMakingItCurrent)
{
    // Written straight into the model, so no setter runs that would make the second document
    // current. After the two swatches the list starts with, "Sky" gets index 2 and "Sea" index 3.
    for (const char16_t* name : {u"Sky", u"Sea"}) findSwatch(appendSwatch(other))->name = name;
    const std::vector<uint32_t> ofOther = swatchesOf(other);
    const jint b = static_cast<jint>(other);
    struct Lookup {
        const char* what;
        std::function<jint()> call;
        uint32_t expected;
    };
    auto byIndex = [&](jint owner, jint index) {
        // Captures by value because owner and index are parameters of byIndex and are gone when
        // the row is called.
        return [=] { return native<jint>(swatchListClass, "nativeGet", "(II)I", owner, index); };
    };
    auto byName = [&](jint owner, const char16_t* name) {
        return [=] {
            // The signature picks the overload of nativeGet: a string here, an int for the lookup
            // by index.
            return native<jint>(swatchListClass, "nativeGet", "(ILjava/lang/String;)I", owner,
                                name ? javaString(env, name) : nullptr);
        };
    };
    // Wraps a lookup so that the list is hidden only while it runs. It is shown again before the
    // answer is checked, and the rows that follow find it in place.
    auto withoutList = [&](std::function<jint()> call) {
        return [=] {
            qmhost::setHasSwatchList(other, false);
            jint answer = call();
            qmhost::setHasSwatchList(other, true);
            return answer;
        };
    };
    const Lookup lookups[] = {
        {"the count", [&] { return listSize(b); }, 4},
        // Document 0: the current one, whose list has the host's two swatches.
        {"the count of the current document", [&] { return listSize(0); }, 2},
        {"the count of a document that is gone", [&] { return listSize(kStaleDocument); }, 0},
        {"the count of a document without a list", withoutList([&] { return listSize(b); }), 0},
        {"the first", byIndex(b, 0), ofOther[0]},
        {"the last", byIndex(b, 3), ofOther[3]},
        {"beyond the last", byIndex(b, 4), 0},
        {"before the first", byIndex(b, -1), 0},
        {"by index without a list", withoutList(byIndex(b, 0)), 0},
        {"a name it holds", byName(b, u"Sea"), ofOther[3]},
        {"a name it does not hold", byName(b, u"Sand"), 0},
        {"a null name", byName(b, nullptr), 0},
        {"a name of the current document", byName(0, u"White"), swatchesOf(document)[0]},
        {"by name without a list", withoutList(byName(b, u"Sea")), 0},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        // A lookup that finds nothing answers 0, which is not a swatch's handle. Indexes out of
        // range, unknown names and a null name all end there.
        EXPECT_EQ(static_cast<uint32_t>(lookup.call()), lookup.expected);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), document);
    }
}

}  // namespace
