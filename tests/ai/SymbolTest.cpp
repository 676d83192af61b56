// The natives of ai.Symbol, ai.SymbolList and ai.PlacedSymbol, called through JNI as Java calls
// them: which make the symbol's or the instance's document current, creating symbols listed or not
// and instances at the insertion point, listing, names as the host prepares them, lookups by index
// and name, and what the artwork shows of an instance.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/DocumentIO.h"
#include "host/SymbolModel.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AISymbol.h"
#include "tests/support/ItemFixture.h"
#include "tests/support/ValueText.h"

namespace {

using qmhost::artwork;
using qmhost::findSymbol;

constexpr ASErr kInjected = fourCharCode("TEST");
// The message a script gets when it places an instance on a locked layer, compared word for word.
constexpr char kNotEditable[] = "Unable to create item. The active layer is not editable.";
// A stale symbol is reported with this wording, which speaks of a pattern.
constexpr char kStalePattern[] = "The pattern is no longer valid. Use isValid() checks to avoid this error.";
constexpr char kSymbolClass[] = "com/quillmorph/ai/Symbol";
constexpr char kNameSignature[] = "()Ljava/lang/String;";
constexpr char kSetNameSignature[] = "(Ljava/lang/String;)V";
constexpr char kByNameSignature[] = "(ILjava/lang/String;)I";
constexpr char kMatrixSignature[] = "()Lcom/quillmorph/ai/Matrix;";
constexpr char kSetMatrixSignature[] = "(Lcom/quillmorph/ai/Matrix;)V";
constexpr char kCreateInstanceSignature[] = "(ILcom/quillmorph/ai/Matrix;)I";
// The default of newInstanceOf, so that an instance shows its symbol's definition at its own size
// and place.
constexpr RealMatrix kIdentity = {1, 0, 0, 1, 0, 0};

// As for swatches, the tests start with two documents, the first one current. The helpers build
// symbols and instances in the host model without going through the natives, so the only calls
// under test are those a test makes itself.
class SymbolTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        other = newDocument("B");
        otherLayerArt = layerArtOf(other);
        workIn(document);
        symbolClass = findCoreClass(env, kSymbolClass);
        symbolListClass = findCoreClass(env, "com/quillmorph/ai/SymbolList");
        placedSymbolClass = findCoreClass(env, "com/quillmorph/ai/PlacedSymbol");
    }

    // A symbol of the document made in the host model, whose definition is a square from the origin.
    static uint32_t newSymbolIn(uint32_t documentId, float size = 10, bool listed = true)
    {
        // The corners are given as left, top, right, bottom with y growing upwards: a size of 10
        // gives 0 10 10 0.
        uint32_t square = rectangle(layerArtOf(documentId), 0, size, size, 0);
        uint32_t made = qmhost::newSymbol(documentId, square, listed);
        // The symbol has a definition of its own, so the square is only needed to make it and
        // should not stay behind among the layer's artwork.
        artwork().dispose(square);
        return made;
    }
    // An instance of the symbol on top of its document's first layer.
    static uint32_t newInstanceOf(uint32_t symbol, const RealMatrix& matrix = kIdentity)
    {
        // The layer is taken from the symbol's document, not the current one, because the host
        // does not accept a symbol from another document.
        return qmhost::newInstance(symbol, matrix, PaintOrder::InsideOnTop, layerArtOf(findSymbol(symbol)->document));
    }
    jobject wrapSymbol(uint32_t symbol)
    {
        // The symbol must exist, since its document is read from the model. A stale wrapper has to
        // be made with wrapDocumentObject instead.
        return wrapDocumentObject(kSymbolClass, symbol, findSymbol(symbol)->document);
    }
    static std::string nameOf(uint32_t symbol) { return qmhost::utf8FromUtf16(findSymbol(symbol)->name); }

    // What a Java string holds, "(null)" for none; the reference is dropped.
    std::string stringText(jstring string)
    {
        if (!string) return "(null)";
        std::string text = javaText(env, string);
        env->DeleteLocalRef(string);
        return text;
    }
    // A Java matrix's six values; the reference is dropped.
    std::string javaMatrixText(jobject matrix)
    {
        if (!matrix) return "(null)";
        // Read in the order a, b, c, d, tx, ty, so that the text compares directly with what
        // matrixText gives for a host matrix.
        std::string text = spacedValues(callDouble(env, matrix, "getScaleX"), callDouble(env, matrix, "getShearY"),
                                   callDouble(env, matrix, "getShearX"), callDouble(env, matrix, "getScaleY"),
                                   callDouble(env, matrix, "getTranslateX"), callDouble(env, matrix, "getTranslateY"));
        env->DeleteLocalRef(matrix);
        return text;
    }
    // The symbol suite's functions called since the mark, oldest first.
    std::vector<std::string> symbolCallsSince(size_t mark)
    {
        // Keeps only calls to the symbol suite, so that string or document calls made along the
        // way do not disturb the comparison.
        std::vector<std::string> names;
        for (const qmhost::CallRecord& call : host().callsSince(mark))
            if (call.suite == kAISymbolSuite) names.push_back(call.function);
        return names;
    }
    qmhost::CallRecord lastCall(const char* function)
    {
        std::vector<qmhost::CallRecord> calls = host().calls(kAISymbolSuite, function);
        // A function that was not called gives an empty record. Callers therefore assert the
        // number of arguments before they read one by index.
        return calls.empty() ? qmhost::CallRecord{} : calls.back();
    }

    jclass symbolClass = nullptr, symbolListClass = nullptr, placedSymbolClass = nullptr;
    uint32_t other = 0, otherLayerArt = 0;
};

// One instance native of Symbol or PlacedSymbol, called on a symbol (and an instance of it) of
// another document than the script's.
struct SymbolNative {
    const char* native;
    std::function<std::string()> call;  // what the host answered or holds afterwards, as text
    bool activates;                     // the symbol's document is current afterwards
    std::string outcome;
};

// Each row gets two new symbols and an instance of the first in the second document, while the
// first document is current. The row's text shows the effect of the native, and the document that
// is current afterwards tells setters from queries.
TEST_F(SymbolTest, SettersRemovalAndActivationMakeTheSymbolsDocumentCurrentAndQueriesLeaveItAlone)
{
    const uint32_t third = newDocument("C");
    // Lies in neither the script's nor the symbol's document, so the setDefinition row can tell
    // which of the three becomes current.
    const uint32_t item = rectangle(layerArtOf(third), 0, 20, 30, 0);
    // Makes a ruler conversion visible: if getMatrix or setMatrix applied the origin, the
    // translation 3 4 would not be stored as 3 4.
    artwork().findDocument(other)->rulerOrigin = {100, 50};
    // The lambdas capture these by reference and the loop fills them before each call. The values
    // set here are not used by any row.
    uint32_t symbol = 0, neighbour = 0, instance = 0;
    jobject wrapper = nullptr, instanceWrapper = nullptr;
    auto flag = [&](jobject receiver, const char* name) { return boolText(native<bool>(receiver, name, "()Z")); };
    // Looks the definition up anew at each call, because setDefinition replaces the symbol's
    // definition art by another.
    auto definitionBounds = [&] {
        RealRect bounds{};
        artwork().bounds(findSymbol(symbol)->definition, nullptr, kNoStrokeBounds, &bounds);
        return rectText(bounds);
    };
    const SymbolNative natives[] = {
        {"getName", [&] { return stringText(native<jstring>(wrapper, "getName", kNameSignature)); }, false,
         "New Symbol"},
        {"setName",
         [&] {
             // The host's preparation strips the blanks and the tab, so "Star" is what gets
             // stored.
             native<void>(wrapper, "setName", kSetNameSignature, javaString(env, u"  Star\t"));
             return nameOf(symbol);
         },
         true, "Star"},
        {"getDefinition",
         [&] {
             jobject definition = native<jobject>(wrapper, "getDefinition", "()Lcom/quillmorph/ai/Item;");
             // The wrapper must be of the Path class and hold the very handle of the definition.
             // Otherwise the row's text describes the object that came back, which makes the
             // failure readable.
             bool isDefinition = isA(definition, "com/quillmorph/ai/Path") &&
                                 static_cast<uint32_t>(intField(definition, "handle")) == findSymbol(symbol)->definition;
             return std::string(isDefinition ? "the definition" : text(definition));
         },
         false, "the definition"},
        // The item lies in a third document, which is not made current: the host copies it from there.
        {"setDefinition",
         [&] {
             native<void>(wrapper, "setDefinition", "(Lcom/quillmorph/ai/Item;)V", wrap(item));
             std::string bounds = definitionBounds();
             // The definition has the item's bounds while the item still has its old parent, so it
             // was copied and not moved.
             return bounds + (artwork().findArt(item)->parent == layerArtOf(third) ? ", item kept" : "");
         },
         true, "0 20 30 0, item kept"},
        {"isValid", [&] { return flag(wrapper, "isValid"); }, false, "true"},
        {"nativeRemove",
         [&] {
             std::string removed = flag(wrapper, "nativeRemove");
             return removed + (findSymbol(symbol) ? " kept" : " gone");
         },
         true, "true gone"},
        {"isListed", [&] { return flag(wrapper, "isListed"); }, false, "true"},
        {"setListed",
         [&] {
             native<void>(wrapper, "setListed", "(Z)V", JNI_FALSE);
             return boolText(findSymbol(symbol)->listed);
         },
         true, "false"},
        {"isSelected",
         [&] {
             // Selected through the model because the native activate would make the symbol's
             // document current, and this row has to show that the query does not.
             qmhost::selectSymbol(symbol, true);
             return flag(wrapper, "isSelected");
         },
         false, "true"},
        {"activate",
         [&] {
             native<void>(wrapper, "activate", "()V");
             // Both effects are needed: the symbol becomes its document's current one and it is
             // selected.
             return boolText(artwork().findDocument(other)->currentSymbol == symbol) + " " +
                    boolText(findSymbol(symbol)->selected);
         },
         true, "true true"},
        {"setIndex",
         [&] {
             native<void>(wrapper, "setIndex", "(I)V", 1);
             // The symbol was made first, so the list goes from symbol, neighbour to neighbour,
             // symbol. The whole list is compared, which works only if no symbols of earlier rows
             // are left.
             return std::string(qmhost::symbolsOf(other) == std::vector<uint32_t>{neighbour, symbol} ? "moved" : "");
         },
         true, "moved"},
        {"nativeGetSymbol",
         [&] { return boolText(static_cast<uint32_t>(native<jint>(instanceWrapper, "nativeGetSymbol", "()I")) == symbol); },
         false, "true"},
        {"setSymbol",
         [&] {
             // The neighbour lies in the same document as the instance, as the host requires.
             native<void>(instanceWrapper, "setSymbol", "(Lcom/quillmorph/ai/Symbol;)V", wrapSymbol(neighbour));
             return boolText(artwork().findArt(instance)->symbol == neighbour);
         },
         true, "true"},
        {"getMatrix", [&] { return javaMatrixText(native<jobject>(instanceWrapper, "getMatrix", kMatrixSignature)); },
         false, "1 0 0 1 5 6"},
        // As the host holds it: the document's ruler origin does not move it.
        {"setMatrix",
         [&] {
             native<void>(instanceWrapper, "setMatrix", kSetMatrixSignature, newMatrix(2, 0, 0, 2, 3, 4));
             return matrixText(artwork().findArt(instance)->placed.matrix);
         },
         true, "2 0 0 2 3 4"},
    };
    for (const SymbolNative& row : natives) {
        SCOPED_TRACE(row.native);
        symbol = newSymbolIn(other);
        neighbour = newSymbolIn(other);
        // The translation 5 6 gives the getMatrix row something other than the identity to read
        // back.
        instance = newInstanceOf(symbol, {1, 0, 0, 1, 5, 6});
        wrapper = wrapSymbol(symbol);
        instanceWrapper = wrap(instance);
        // Comes last, so that neither the setup nor the activation in the row before decides which
        // document the native starts from.
        workIn(document);
        EXPECT_EQ(row.call(), row.outcome);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), row.activates ? other : document);
        EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(row.activates ? other : document));
        // Empties the second document of symbols for the next row. The instance goes with its
        // symbol.
        qmhost::deleteSymbol(symbol);
        qmhost::deleteSymbol(neighbour);
    }
}

struct CreateSymbolCase {
    const char* what;
    jboolean listed;
    bool pendingInOther;  // the other document is the pending creation document
    const char* unlistedArgument;  // what the host was given for "unlisted"
};

// Creates a symbol from art in the first document and checks where it ends up, whether it is
// listed, and that the source art is left alone.
TEST_F(SymbolTest, SymbolsAreCreatedListedOrNotInThePendingCreationDocumentOrTheActiveOne)
{
    const CreateSymbolCase cases[] = {
        {"listed, in the active document", JNI_TRUE, false, "1"},
        {"unlisted", JNI_FALSE, false, "0"},
        {"listed, in the pending creation document", JNI_TRUE, true, "1"},
    };
    for (const CreateSymbolCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows run in one test, so the current document is set again for each of them.
        workIn(document);
        if (c.pendingInOther) gCreationDocument = handle<AIDocumentHandle>(other);
        // Lies in the first document in every row. With a pending creation document the host
        // therefore makes the symbol's definition from art of another document.
        const uint32_t source = rectangle(layerArt, 0, 10, 10, 0);
        const uint32_t made = static_cast<uint32_t>(
            native<jint>(symbolClass, "nativeCreate", "(IZ)I", static_cast<jint>(source), c.listed));
        EXPECT_EQ(thrown.message, "");
        const uint32_t expected = c.pendingInOther ? other : document;
        qmhost::Pattern* symbol = findSymbol(made);
        // The checks below use the pointer, so the test ends here if the handle returned by the
        // native is not that of a symbol.
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->document, expected);
        EXPECT_EQ(artwork().currentDocument(), expected);
        EXPECT_EQ(gCreationDocument, nullptr) << "a pending creation document is used once";
        EXPECT_EQ(symbol->listed, c.listed != JNI_FALSE);
        ASSERT_EQ(lastCall("NewSymbol").arguments.size(), 3u);
        // The host is asked whether to leave the symbol out of the palette.
        EXPECT_EQ(lastCall("NewSymbol").arguments[2], c.listed ? "0" : "1");
        // The definition is new art. A script may go on to change or remove the source without
        // touching the symbol.
        EXPECT_NE(symbol->definition, source);
        EXPECT_EQ(artwork().findArt(source)->parent, layerArt) << "the art stays where it was";
    }
    // The last row left the second document current.
    workIn(document);
    // Art handle 0 gives symbol 0 and no exception.
    EXPECT_EQ(native<jint>(symbolClass, "nativeCreate", "(IZ)I", jint{0}, JNI_TRUE), 0) << "no art, no symbol";
    EXPECT_EQ(thrown.message, "");
}

struct ListedCase {
    bool listedNow;
    jboolean asked;
    // Compared as a whole and in order, so an unneeded call to the host fails the row as much as a
    // missing one.
    std::vector<std::string> calls;  // of the symbol suite
};

// The native first asks the host whether the symbol is listed and calls ListSymbol or UnlistSymbol
// only if that differs from what was asked. The four rows are the combinations of the two states.
TEST_F(SymbolTest, SetListedListsOrUnlistsOnlyASymbolThatIsNotAsAsked)
{
    const ListedCase cases[] = {
        {true, JNI_TRUE, {"IsSymbolListed"}},
        {true, JNI_FALSE, {"IsSymbolListed", "UnlistSymbol"}},
        {false, JNI_TRUE, {"IsSymbolListed", "ListSymbol"}},
        {false, JNI_FALSE, {"IsSymbolListed"}},
    };
    for (const ListedCase& c : cases) {
        SCOPED_TRACE(spacedValues(c.listedNow, static_cast<int>(c.asked)));
        uint32_t symbol = newSymbolIn(document, 10, c.listedNow);
        jobject wrapper = wrapSymbol(symbol);
        // Marked right before the native, so that calls made while setting up the symbol are not
        // counted.
        size_t mark = host().callMark();
        native<void>(wrapper, "setListed", "(Z)V", c.asked);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(symbolCallsSince(mark), c.calls);
        EXPECT_EQ(findSymbol(symbol)->listed, c.asked != JNI_FALSE);
    }
}

struct NameCase {
    const char* what;
    const char16_t* name;  // null: Java's null
    std::string expected;  // the symbol's name afterwards
};

// The name goes through the host's PrepareSymbolName and the same string then goes to
// SetSymbolName. If nothing is left after the preparation, the host refuses the string and the
// symbol keeps its name, without an exception.
TEST_F(SymbolTest, ANameIsSetAsTheHostsPreparationLeftItAndANullOrBlankOneIsRefused)
{
    // "New Symbol" is the name the host gives a new symbol. It comes back in the last two rows
    // because null and blanks both end as an empty host string.
    const NameCase cases[] = {
        {"blanks at both ends", u"  Star  ", "Star"},
        {"tabs and line ends", u"\tTwo words \n", "Two words"},
        {"a name as it is", u"Plain", "Plain"},
        // The empty host string is no name: the host keeps the one the symbol had.
        {"null", nullptr, "New Symbol"},
        {"only blanks", u"   ", "New Symbol"},
    };
    // Counted once for all rows, so that the refused names too must have their strings released.
    const int liveStrings = qmhost::liveUnicodeStrings();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t symbol = newSymbolIn(document);
        jobject wrapper = wrapSymbol(symbol);
        jstring name = c.name ? javaString(env, c.name) : nullptr;
        size_t mark = host().callMark();
        native<void>(wrapper, "setName", kSetNameSignature, name);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(nameOf(symbol), c.expected);
        // Both functions are called even for null. This has to be checked before getName below,
        // which would add its own call to those since the mark.
        ASSERT_EQ(symbolCallsSince(mark), (std::vector<std::string>{"PrepareSymbolName", "SetSymbolName"}));
        // The prepared string itself is the one set.
        EXPECT_EQ(lastCall("PrepareSymbolName").arguments[0], lastCall("SetSymbolName").arguments[1]);
        // Reads the name through Java as well, after the model was checked directly.
        EXPECT_EQ(stringText(native<jstring>(wrapper, "getName", kNameSignature)), c.expected);
        qmhost::deleteSymbol(symbol);
    }
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings) << "every host string is given back";
}

// Two failures with different outcomes: an error of the host gives null in silence, while a
// wrapper without a symbol raises an exception.
TEST_F(SymbolTest, NameQueriesAnswerNullOnAHostErrorAndAStaleSymbolNamesThePattern)
{
    jobject wrapper = wrapSymbol(newSymbolIn(document));
    host().injectError(kAISymbolSuite, "GetSymbolName", kInjected);
    EXPECT_EQ(native<jstring>(wrapper, "getName", kNameSignature), nullptr);
    EXPECT_EQ(thrown.message, "") << "an error of the host is no failure of the script";
    // Lifted so that the null expected from the stale symbol below cannot come from the injected
    // error.
    host().injectError(kAISymbolSuite, "GetSymbolName", kNoErr);

    // Made directly because wrapSymbol would look up the document of symbol 0, which has no entry
    // in the model.
    jobject stale = wrapDocumentObject(kSymbolClass, 0, document);
    EXPECT_EQ(native<jstring>(stale, "getName", kNameSignature), nullptr);
    EXPECT_EQ(thrown.message, kStalePattern);
    // A setter checks the symbol just as the query above does.
    native<void>(stale, "setListed", "(Z)V", JNI_TRUE);
    EXPECT_EQ(thrown.message, kStalePattern);
}

// Counts and lookups take the document's id and must work on a document that is not current,
// without switching to it. What is not found answers 0.
TEST_F(SymbolTest, TheSymbolListCountsAndFindsADocumentsSymbolsWithoutMakingItCurrent)
{
    // Unlisted symbols are the document's as much as listed ones.
    const std::vector<uint32_t> symbols = {newSymbolIn(other), newSymbolIn(other, 10, false), newSymbolIn(other)};
    // The named symbol is the unlisted one, so the lookup by name shows that it also reaches
    // symbols that are not listed.
    findSymbol(symbols[1])->name = u"Star";
    const jint b = static_cast<jint>(other);
    constexpr jint kStaleDocument = 0x7FFFFFF0;
    struct Lookup {
        const char* what;
        std::function<jint()> call;
        uint32_t expected;
    };
    auto byName = [&](jint owner, const char16_t* name) {
        // Copies owner and name, since these parameters are gone by the time the row is called.
        // The Java string is made anew at each call, and a null pointer becomes Java's null.
        return [=] { return native<jint>(symbolListClass, "nativeGet", kByNameSignature, owner, name ? javaString(env, name) : nullptr); };
    };
    auto byIndex = [&](jint owner, jint index) {
        // The same native name as above, and the signature "(II)I" selects the overload that takes
        // an index.
        return [=] { return native<jint>(symbolListClass, "nativeGet", "(II)I", owner, index); };
    };
    const Lookup lookups[] = {
        {"the count", [&] { return native<jint>(symbolListClass, "nativeSize", "(I)I", b); }, 3},
        {"the count of a document without symbols",
         [&] { return native<jint>(symbolListClass, "nativeSize", "(I)I", static_cast<jint>(document)); }, 0},
        {"the count of a document that is gone",
         [&] { return native<jint>(symbolListClass, "nativeSize", "(I)I", kStaleDocument); }, 0},
        {"the first", byIndex(b, 0), symbols[0]},
        {"the last", byIndex(b, 2), symbols[2]},
        {"beyond the last", byIndex(b, 3), 0},
        {"before the first", byIndex(b, -1), 0},
        {"a name it holds", byName(b, u"Star"), symbols[1]},
        {"a name it does not hold", byName(b, u"Moon"), 0},
        {"a null name", byName(b, nullptr), 0},
        {"a name of another document's symbol", byName(static_cast<jint>(document), u"Star"), 0},
    };
    // The lookups by name need a host string, and those that find nothing must release it too.
    const int liveStrings = qmhost::liveUnicodeStrings();
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        EXPECT_EQ(static_cast<uint32_t>(lookup.call()), lookup.expected);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), document);
    }
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings);
}

struct InstanceCase {
    const char* what;
    bool withMatrix;
    // Not used when withMatrix is false, since the native is then given null.
    RealMatrix matrix;
    RealPoint rulerOrigin;
    bool pendingInOther;  // the symbol and the pending creation document are the other document
    bool lockedLayer;
    // An empty text marks a row that must be refused and sends it to the checks for the exception.
    std::string hostMatrix;  // as the host holds it and getMatrix reads it back; empty when refused
};

// The host's matrix is the script's with the ruler origin added to its translation. The origin is
// not scaled: 2 0 0 3 0 0 under 100 50 gives the translation 100 50, not 200 150.
TEST_F(SymbolTest, InstancesGoToTheInsertionPointWithTheirMatrixHardenedAgainstTheRulers)
{
    // In the second row 10 + 100 gives 110 and 20 + 50 gives 70. A null matrix counts as the
    // identity, so with the same origin it ends at 100 50.
    const InstanceCase cases[] = {
        {"the identity", true, kIdentity, {0, 0}, false, false, "1 0 0 1 0 0"},
        {"a translation under a moved ruler origin", true, {1, 0, 0, 1, 10, 20}, {100, 50}, false, false,
         "1 0 0 1 110 70"},
        {"a scale under a moved ruler origin", true, {2, 0, 0, 3, 0, 0}, {100, 50}, false, false, "2 0 0 3 100 50"},
        {"no matrix", false, kIdentity, {100, 50}, false, false, "1 0 0 1 100 50"},
        {"in the pending creation document", true, {1, 0, 0, 1, 1, 2}, {0, 0}, true, false, "1 0 0 1 1 2"},
        {"on a locked layer", true, kIdentity, {0, 0}, false, true, ""},
    };
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        workIn(document);
        const uint32_t target = c.pendingInOther ? other : document;
        const uint32_t targetLayerArt = layerArtOf(target);
        // Set in every row, also to 0 0, because the rows share the document and would otherwise
        // keep the origin of the row before.
        artwork().findDocument(target)->rulerOrigin = c.rulerOrigin;
        // Either locks the target's layer or clears its attributes, so each row decides for itself
        // whether the layer is editable.
        artwork().findArt(targetLayerArt)->attributes = c.lockedLayer ? kArtLocked : 0;
        if (c.pendingInOther) gCreationDocument = handle<AIDocumentHandle>(other);
        const uint32_t symbol = newSymbolIn(target);
        jobject matrix = c.withMatrix ? newMatrix(c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.tx,
                                                  c.matrix.ty)
                                      : nullptr;
        // Kept for the locked layer, where the count must not change: the native throws before it
        // asks the host for an instance.
        const int instancesMade = host().callCount(kAISymbolSuite, "NewSymbolInstance");
        const uint32_t made = static_cast<uint32_t>(
            native<jint>(placedSymbolClass, "nativeCreate", kCreateInstanceSignature, static_cast<jint>(symbol), matrix));
        if (c.hostMatrix.empty()) {
            EXPECT_EQ(thrown.message, kNotEditable);
            EXPECT_EQ(made, 0u);
            EXPECT_EQ(host().callCount(kAISymbolSuite, "NewSymbolInstance"), instancesMade) << "no instance is asked for";
            continue;
        }
        EXPECT_EQ(thrown.message, "");
        // Ends the test if no art was made, before the checks below use the pointer.
        ASSERT_NE(artwork().findArt(made), nullptr);
        EXPECT_EQ(artwork().findArt(made)->type, kSymbolArt);
        EXPECT_EQ(artwork().findArt(made)->symbol, symbol);
        // Instances from earlier rows stay on the layer, so being first among its children shows
        // that the new one went above them.
        EXPECT_EQ(childrenOf(targetLayerArt).front(), made) << "on top of the current layer";
        EXPECT_EQ(matrixText(artwork().findArt(made)->placed.matrix), c.hostMatrix);
        // The ruler origin is not taken off again when reading. A script that created the instance
        // with the translation 10 20 under the origin 100 50 reads 110 70.
        EXPECT_EQ(javaMatrixText(native<jobject>(wrap(made), "getMatrix", kMatrixSignature)), c.hostMatrix)
            << "read back as the host holds it";
        EXPECT_EQ(gCreationDocument, nullptr);
    }
}

// Both cases end with the instance keeping its symbol and without an exception. The native passes
// the request on and the host is the one that refuses.
TEST_F(SymbolTest, ANullSymbolReachesTheHostAsNoneAndASymbolOfAnotherDocumentIsNotMadeCurrent)
{
    const uint32_t symbol = newSymbolIn(document);
    const uint32_t instance = newInstanceOf(symbol);
    native<void>(wrap(instance), "setSymbol", "(Lcom/quillmorph/ai/Symbol;)V", nullptr);
    EXPECT_EQ(thrown.message, "");
    // Makes sure the call was recorded with both arguments before the second is read.
    ASSERT_EQ(lastCall("SetInstanceSymbol").arguments.size(), 2u);
    EXPECT_EQ(lastCall("SetInstanceSymbol").arguments[1], "null");
    EXPECT_EQ(artwork().findArt(instance)->symbol, symbol);

    // The host refuses a symbol of another document; the instance's own stays current.
    native<void>(wrap(instance), "setSymbol", "(Lcom/quillmorph/ai/Symbol;)V", wrapSymbol(newSymbolIn(other)));
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(artwork().findArt(instance)->symbol, symbol);
    // The document to activate is that of the instance, not that of the symbol given.
    EXPECT_EQ(artwork().currentDocument(), document);
}

// Follows one symbol and its instance through a new definition to the removal, watching the
// instance's bounds, the exported SVG and the model. The steps build on each other, so their order
// matters.
TEST_F(SymbolTest, AnInstanceShowsItsSymbolsDefinitionUnderItsMatrixAndGoesWithTheSymbol)
{
    const uint32_t symbol = newSymbolIn(document, 10);
    // Scaled by 2 and moved by 100, the square from 0 to 10 covers 100 to 120 in both directions.
    const uint32_t instance = newInstanceOf(symbol, {2, 0, 0, 2, 100, 100});
    jobject wrapper = wrapSymbol(symbol);
    // Works out the bounds anew at each call, so the same lambda serves before and after the
    // definition changes.
    auto bounds = [&] {
        RealRect box{};
        EXPECT_TRUE(artwork().bounds(instance, nullptr, kNoStrokeBounds, &box));
        return rectText(box);
    };
    EXPECT_EQ(bounds(), "100 120 120 100");
    const std::string svg = qmhost::documentToSvg(document);
    // The instance is written as a group that carries its matrix, which is how it is found in the
    // text.
    const size_t group = svg.find("<g transform=\"matrix(2 0 0 2 100 100)\">");
    ASSERT_NE(group, std::string::npos) << svg;
    // Searched from the group onwards. The path keeps the definition's own coordinates, with 0,10
    // as a corner of the unscaled square, because the scaling is done by the group.
    const size_t path = svg.find("<path d=\"M0,10", group);
    ASSERT_NE(path, std::string::npos) << svg;
    // The path has to start before the first closing tag after the group's start, which places it
    // inside the group.
    EXPECT_LT(path, svg.find("</g>", group)) << "the definition, inside the instance";

    // The definition is the symbol's: it neither leaves nor moves into the artwork on its own.
    const uint32_t definition = findSymbol(symbol)->definition;
    // Both attempts must be refused, for the symbol would otherwise be left without its definition
    // or share it with the layer.
    EXPECT_FALSE(artwork().dispose(definition));
    EXPECT_FALSE(artwork().reorder(definition, PaintOrder::InsideOnTop, layerArt));

    // The new square goes from 0 to 5, so the unchanged matrix places it from 100 to 110.
    native<void>(wrapper, "setDefinition", "(Lcom/quillmorph/ai/Item;)V", wrap(rectangle(layerArt, 0, 5, 5, 0)));
    EXPECT_EQ(bounds(), "100 110 110 100") << "every instance shows the new definition";
    EXPECT_EQ(artwork().findArt(definition), nullptr) << "the old definition is gone";

    // From here on the wrapper refers to a symbol that is gone, which the last two checks need.
    EXPECT_TRUE(native<bool>(wrapper, "nativeRemove", "()Z"));
    EXPECT_EQ(artwork().findArt(instance), nullptr) << "instances go with their symbol";
    // isValid answers false here and does not throw, so a script can ask it before using a symbol.
    EXPECT_FALSE(native<bool>(wrapper, "isValid", "()Z"));
    EXPECT_FALSE(native<bool>(wrapper, "nativeRemove", "()Z")) << "the host refuses a symbol that is gone";
}

}  // namespace
