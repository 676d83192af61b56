// Document.nativeCheckValidItems: which items, art in the tree or held in a dictionary, still stand
// for live art.
#include "engine/HandleConversion.h"
#include "host/ArtworkModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"

namespace {

using qmhost::artwork;

// Passes flat int arrays of triples and a separate count to the native, and compares the booleans
// it answers with the expected ones. A triple is an art handle, a dictionary handle and a key, the
// last two zero for art that should stand in the tree. SetUp makes one document with one layer,
// whose group is the parent of the tree art the first test creates. check turns the answer into a
// vector of ints, so a null result, an empty array and a list of flags can all be compared the
// same way.
class CheckValidItemsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        documentClass = findCoreClass(env, "com/quillmorph/ai/Document");
        document = artwork().newDocument("A");
        group = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    }
    void TearDown() override
    {
        if (documentClass) env->DeleteLocalRef(documentClass);
        EngineFixture::TearDown();
    }

    // The answers for the triples, with -1 standing for a null result; the pending exception's class
    // name goes to `pending`, and without one nothing may be thrown.
    std::vector<int> check(const std::vector<jint>& triples, jint count, std::string* pending = nullptr)
    {
        jintArray array = env->NewIntArray(static_cast<jsize>(triples.size()));
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(triples.size()), triples.data());
        NativeResult<jbooleanArray> checked =
            callNative<jbooleanArray>(env, documentClass, "nativeCheckValidItems", "([II)[Z", array, count);
        // With `pending` given, nothing is asserted here: the class name is handed over, empty or
        // not, and the caller must compare it.
        if (pending)
            *pending = checked.thrown.className;
        else
            EXPECT_FALSE(checked.threw()) << checked.thrown.message;
        jbooleanArray answers = checked.value;
        std::vector<int> result;
        if (!answers) {
            result.push_back(-1);
        } else {
            std::vector<jboolean> values(env->GetArrayLength(answers));
            env->GetBooleanArrayRegion(answers, 0, static_cast<jsize>(values.size()), values.data());
            for (jboolean value : values) result.push_back(value);
            env->DeleteLocalRef(answers);
        }
        env->DeleteLocalRef(array);
        return result;
    }

    jclass documentClass = nullptr;
    uint32_t document = 0;
    uint32_t group = 0;
};

TEST_F(CheckValidItemsTest, WholeTriplesAreCheckedAgainstTheTreeOrTheirDictionary)
{
    jint live = static_cast<jint>(artwork().newArt(group, kPathArt));
    jint deleted = static_cast<jint>(artwork().newArt(group, kPathArt));
    artwork().dispose(static_cast<uint32_t>(deleted));
    uint32_t dictionary = artwork().newDictionary();
    // Offset from the key under which the engine stamps art with its handle, so the held art is
    // not filed under that one.
    uint32_t key = toJavaHandle(engine->artHandleKey) + 1000;
    jint held = static_cast<jint>(artwork().newArtInDictionary(dictionary, key, kPathArt));
    jint dictionaryHandle = static_cast<jint>(dictionary);

    // A count of 7 holds 7 / 3 = 2 whole triples, so two answers come back: 1 for the live art, 0
    // for the disposed one.
    EXPECT_EQ(check({live, 0, 0, deleted, 0, 0, 99}, 7), (std::vector<int>{1, 0})) << "the seventh element is ignored";
    EXPECT_EQ(check({held, dictionaryHandle, static_cast<jint>(key)}, 3), std::vector<int>{1})
        << "held under its key: valid";
    EXPECT_EQ(check({live, dictionaryHandle, static_cast<jint>(key)}, 3), std::vector<int>{0})
        << "the dictionary holds other art under that key";
    EXPECT_EQ(check({held, 0, 0}, 3), std::vector<int>{0}) << "held art is not in the tree";
    EXPECT_EQ(check({}, 0), std::vector<int>{}) << "no triples";
}

TEST_F(CheckValidItemsTest, ACountBeyondTheArrayOrBelowZeroGivesNoAnswer)
{
    std::string pending;
    int calls = host().callCount(kAIArtSuite, "ValidArt");
    // A count of 6 asks for two triples where the array has three elements, one triple.
    EXPECT_EQ(check({1, 0, 0}, 6, &pending), std::vector<int>{-1});
    EXPECT_EQ(pending, "java.lang.ArrayIndexOutOfBoundsException");
    EXPECT_EQ(check({1, 0, 0}, -3, &pending), std::vector<int>{-1});
    EXPECT_EQ(pending, "com.quillmorph.QuillmorphException") << "refused before anything is allocated";
    EXPECT_EQ(host().callCount(kAIArtSuite, "ValidArt"), calls) << "the host is not asked";
}

}  // namespace
