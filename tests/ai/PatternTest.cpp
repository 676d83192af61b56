// The natives of ai.Pattern, called through JNI as Java calls them: new patterns in the pending
// creation document or the active one, the definition wrapped in the pattern's own document, the
// order in which setting a definition makes documents current, and validity.
#include <string>
#include <vector>

#include "host/CallArguments.h"
#include "host/SymbolModel.h"
#include "sdk/AIPattern.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;
using qmhost::findPattern;

constexpr char kPatternClass[] = "com/quillmorph/ai/Pattern";
constexpr char kDefinitionSignature[] = "()Lcom/quillmorph/ai/Item;";
constexpr char kSetDefinitionSignature[] = "(Lcom/quillmorph/ai/Item;)V";
constexpr char kStalePattern[] = "The pattern is no longer valid. Use isValid() checks to avoid this error.";

class PatternTest : public ItemFixture {
protected:
    // Three documents let a test put the pattern, the item and the current document in different
    // places. The return to the first one comes last, so every test starts there.
    void SetUp() override
    {
        ItemFixture::SetUp();
        other = newDocument("B");
        third = newDocument("C");
        workIn(document);
        patternClass = findCoreClass(env, kPatternClass);
    }

    // Only for a live pattern, because the lookup's result is used unchecked. Tests with a stale
    // handle or a symbol call wrapDocumentObject() themselves and name a document.
    jobject wrapPattern(uint32_t pattern) { return wrapDocumentObject(kPatternClass, pattern, findPattern(pattern)->document); }
    // The documents the system made current since the mark, in order.
    std::vector<std::string> activationsSince(size_t mark)
    {
        // Suite and function must both match, as a function name alone does not identify a call.
        // The first argument is the document's handle as text, the form handleText() produces for
        // the expected side.
        std::vector<std::string> documents;
        for (const qmhost::CallRecord& call : host().callsSince(mark))
            if (call.suite == kAIDocumentListSuite && call.function == "Activate") documents.push_back(call.arguments[0]);
        return documents;
    }
    static std::string handleText(uint32_t id) { return qmhost::pointerText(id); }

    jclass patternClass = nullptr;
    uint32_t other = 0, third = 0;
};

TEST_F(PatternTest, ANewPatternBelongsToThePendingCreationDocumentOrTheActiveOne)
{
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "pending" : "active");
        // The starting point is set again for each pass, so that the other document being current
        // afterwards can only come from the pending creation document.
        workIn(document);
        if (pending) gCreationDocument = handle<AIDocumentHandle>(other);
        const uint32_t made = static_cast<uint32_t>(native<jint>(patternClass, "nativeCreate", "()I"));
        EXPECT_EQ(thrown.message, "");
        ASSERT_NE(findPattern(made), nullptr);
        EXPECT_EQ(findPattern(made)->document, pending ? other : document);
        EXPECT_EQ(artwork().currentDocument(), pending ? other : document);
        EXPECT_EQ(gCreationDocument, nullptr) << "a pending creation document is used once";
    }
}

TEST_F(PatternTest, TheDefinitionIsWrappedInThePatternsDocumentWhichIsNotMadeCurrent)
{
    // The pattern lives in a document that is not current. A definition wrapped in the current
    // document instead would show up in the owner check below.
    const uint32_t pattern = qmhost::newPattern(other);
    jobject definition = native<jobject>(wrapPattern(pattern), "getDefinition", kDefinitionSignature);
    EXPECT_EQ(thrown.message, "");
    ASSERT_TRUE(isA(definition, "com/quillmorph/ai/Group")) << "a new pattern's definition is an empty group";
    EXPECT_EQ(static_cast<uint32_t>(intField(definition, "handle")), findPattern(pattern)->definition);
    jobject owner = env->GetObjectField(definition, env->GetFieldID(env->GetObjectClass(definition), "document",
                                                                      "Lcom/quillmorph/ai/Document;"));
    EXPECT_EQ(static_cast<uint32_t>(intField(owner, "handle")), other);
    EXPECT_EQ(artwork().currentDocument(), document);
}

TEST_F(PatternTest, SettingTheDefinitionMakesThePatternsDocumentCurrentThenTheItemsAndCopiesTheItem)
{
    const uint32_t pattern = qmhost::newPattern(other);
    // Height 20 and width 30 differ from each other, so the bounds read from the new definition
    // show that the copy has this item's shape.
    const uint32_t item = rectangle(layerArtOf(third), 0, 20, 30, 0);
    const uint32_t oldDefinition = findPattern(pattern)->definition;
    // Goes before the mark, so that the list of activations holds those of the native alone: first
    // the pattern's document, then the item's, which stays current.
    workIn(document);
    const size_t mark = host().callMark();
    native<void>(wrapPattern(pattern), "setDefinition", kSetDefinitionSignature, wrap(item));
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(activationsSince(mark), (std::vector<std::string>{handleText(other), handleText(third)}));
    EXPECT_EQ(artwork().currentDocument(), third);
    const uint32_t definition = findPattern(pattern)->definition;
    // A different id, together with the unchanged parent checked at the end, shows that the item
    // was copied and not moved into the pattern.
    EXPECT_NE(definition, item);
    EXPECT_EQ(artwork().findArt(oldDefinition), nullptr) << "the old definition goes";
    RealRect bounds{};
    ASSERT_TRUE(artwork().bounds(definition, nullptr, kNoStrokeBounds, &bounds));
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(artwork().findArt(definition)->document, other) << "the copy is the pattern's";
    EXPECT_EQ(artwork().findArt(item)->parent, layerArtOf(third)) << "the item stays where it was";
}

TEST_F(PatternTest, OnlyPatternsAreValidPatternsAndAStaleOneNamesThePattern)
{
    const uint32_t pattern = qmhost::newPattern(other);
    const uint32_t symbol = qmhost::newSymbol(document, rectangle(layerArt, 0, 1, 1, 0), true);
    EXPECT_TRUE(native<bool>(wrapPattern(pattern), "isValid", "()Z"));
    // The handle is live and nonzero but belongs to a symbol. The answer is a plain false, not the
    // exception that a zero handle brings.
    EXPECT_FALSE(native<bool>(wrapDocumentObject(kPatternClass, symbol, document), "isValid", "()Z"))
        << "a symbol is no pattern to the pattern suite";
    artwork().closeDocument(other);
    // The pattern can no longer be looked up to find its document, so the wrapper is given one
    // that is still open. The old handle, not the wrapper's document, makes it invalid.
    EXPECT_FALSE(native<bool>(wrapDocumentObject(kPatternClass, pattern, document), "isValid", "()Z"))
        << "a pattern goes with its document";
    EXPECT_EQ(thrown.message, "");
    // A zero handle is the stale case: even isValid() reports it with an exception, besides
    // returning false.
    jobject stale = wrapDocumentObject(kPatternClass, 0, document);
    EXPECT_FALSE(native<bool>(stale, "isValid", "()Z"));
    EXPECT_EQ(thrown.message, kStalePattern);
    // The item passed is live art, so the message can only be about the pattern.
    native<void>(stale, "setDefinition", kSetDefinitionSignature, wrap(layerArt));
    EXPECT_EQ(thrown.message, kStalePattern);
}

}  // namespace
