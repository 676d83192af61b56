// The natives of ai.Dictionary, called through JNI as Java calls them: values in and out by class,
// keys through toString(), the engine's hidden keys, art moved into and out of a dictionary, and
// the host entries each native gives back.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sdk/AIDictionary.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;
using qmhost::DictionaryEntry;

// Stores values in host dictionaries through the natives, reads them back, and compares the Java
// answers with what the host model then holds. The helpers work on the document's own dictionary
// unless given another, and leave the exception of the latest native in `thrown`, so a test must
// look at it before calling the next one. Ownership is followed by counting: a wrapper holds one
// count of its dictionary, an item held in a dictionary holds another, and an entry made for a
// call has to be given back or taken over by a conversion. Errors injected into the host show that
// this also holds when a call fails.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kArtHandleKey[] = "-quillmorph-art-handle";
constexpr char kReflowKey[] = "-quillmorph-doc-reflow-suspended";
constexpr char kNullKey[] = "The dictionary key is null.";
constexpr char kWithItem[] = "(Lcom/quillmorph/ai/Item;)Z";

class DictionaryTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Dictionary");
        dictionaryClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        dictionary = artwork().dictionaryOfDocument(document);
        wrapper = wrapCounted(dictionary);
    }
    void TearDown() override
    {
        if (dictionaryClass) env->DeleteGlobalRef(dictionaryClass);
        ItemFixture::TearDown();
    }

    // A wrapper that owns one count of the dictionary, as the system hands them out.
    jobject wrapCounted(uint32_t dictionaryId)
    {
        // The count is raised before wrapping because the wrapper takes it over and gives it back
        // on release; without this, that release would take away a count belonging to someone
        // else.
        ++artwork().findDictionary(dictionaryId)->references;
        return wrapDictionaryHandle(env, handle<AIDictionaryRef>(dictionaryId), handle<AIDocumentHandle>(document));
    }
    // Each takes what the native left pending into `thrown`.
    jobject get(jobject key, uint32_t from = 0)
    {
        // The native is static and takes plain handles. Zero for `from` selects the document's
        // dictionary, so a zero handle cannot be tested through this helper; the test of an
        // invalid dictionary clears the wrapper's field instead.
        return native<jobject>(dictionaryClass, "nativeGet", "(IILjava/lang/Object;)Ljava/lang/Object;",
                               static_cast<jint>(from ? from : dictionary), static_cast<jint>(document), key);
    }
    bool put(jobject key, jobject value, uint32_t into = 0)
    {
        // Unlike the other three natives, this one declares its key as a String, so `key` must be
        // a Java string or null, not another object such as an Integer.
        return native<bool>(dictionaryClass, "nativePut", "(ILjava/lang/String;Ljava/lang/Object;)Z",
                            static_cast<jint>(into ? into : dictionary), key, value);
    }
    bool remove(jobject key, uint32_t from = 0)
    {
        return native<bool>(dictionaryClass, "nativeRemove", "(ILjava/lang/Object;)Z",
                            static_cast<jint>(from ? from : dictionary), key);
    }
    bool contains(jobject key, jobject of = nullptr)
    {
        // An instance method: the dictionary comes from the wrapper's own handle, which is why
        // `of` is an object here and not an id.
        return native<bool>(of ? of : wrapper, "containsKey", "(Ljava/lang/Object;)Z", key);
    }
    jint size(jobject of = nullptr) { return native<jint>(of ? of : wrapper, "size", "()I"); }
    std::vector<std::string> keys(jobject of = nullptr)
    {
        auto array = native<jobjectArray>(of ? of : wrapper, "keys", "()[Ljava/lang/String;");
        std::vector<std::string> found;
        // A null array, as after an exception, gives an empty list. Callers that must tell the two
        // apart look at `thrown`.
        for (jsize index = 0; array && index < env->GetArrayLength(array); ++index) {
            auto key = static_cast<jstring>(env->GetObjectArrayElement(array, index));
            found.push_back(key ? javaText(env, key) : "(null)");
        }
        EXPECT_FALSE(env->ExceptionCheck());
        return found;
    }
    void release(uint32_t dictionaryId)
    {
        native<void>(dictionaryClass, "nativeRelease", "(I)V", static_cast<jint>(dictionaryId));
    }

    jstring string(const char* text)
    {
        jstring made = env->NewStringUTF(text);
        EXPECT_FALSE(env->ExceptionCheck());
        return made;
    }
    // A value of a system class through its static valueOf, or through a constructor.
    template <class Value>
    jobject boxed(const char* className, const char* signature, Value value)
    {
        jclass cls = env->FindClass(className);
        // valueOf is static, so the class itself stands where an object would be the receiver.
        NativeResult<jobject> made = callNative<jobject>(env, cls, "valueOf", signature, value);
        EXPECT_FALSE(made.threw()) << made.thrown.message;
        env->DeleteLocalRef(cls);
        return made.value;
    }
    jobject integer(jint value) { return boxed("java/lang/Integer", "(I)Ljava/lang/Integer;", value); }
    std::string className(jobject object) { return javaClassName(env, object); }
    // The host's key in the form Java sees, which is also the one the model files its entries
    // under.
    uint32_t keyId(const char* text) { return static_cast<uint32_t>(toJavaHandle(host().dictionaryKey(text))); }
    // The pointer leads into the dictionary's own entries, so it must not be used after the entry
    // is removed or the dictionary cleared. Null means that the host has no entry for the key.
    const DictionaryEntry* hostEntry(const char* key, uint32_t in = 0)
    {
        auto& entries = artwork().findDictionary(in ? in : dictionary)->entries;
        auto found = entries.find(keyId(key));
        return found == entries.end() ? nullptr : &found->second;
    }
    // A running total, so a test takes it before and after and compares the difference.
    int entryReleases() { return host().callCount(kAIEntrySuite, "Release"); }

    jclass dictionaryClass = nullptr;
    uint32_t dictionary = 0;
    jobject wrapper = nullptr;
};

// `make` is a function so that the Java object is built when its case runs, not when the table is.
// The class that comes back is given separately because it may differ from the one stored: a
// Double returns as a Float, and a ui.Point of 3 and 4 as an ai.Point of 3.0 and 4.0.
struct RoundTrip {
    const char* value;
    std::function<jobject()> make;
    const char* className;  // of what comes back
    const char* text;       // its toString()
};

TEST_F(DictionaryTest, ValuesComeBackAsTheClassTheirEntryGives)
{
    const RoundTrip cases[] = {
        {"Integer 7", [this] { return integer(7); }, "java.lang.Integer", "7"},
        {"Boolean true", [this] { return boxed("java/lang/Boolean", "(Z)Ljava/lang/Boolean;", JNI_TRUE); },
         "java.lang.Boolean", "true"},
        {"Float 2.5", [this] { return boxed("java/lang/Float", "(F)Ljava/lang/Float;", 2.5f); },
         "java.lang.Float", "2.5"},
        // Narrowed: the Float nearest to 0.1.
        {"Double 0.1", [this] { return boxed("java/lang/Double", "(D)Ljava/lang/Double;", 0.1); },
         "java.lang.Float", "0.1"},
        {"String", [this] { return static_cast<jobject>(string("b\xC3\xA9zier")); }, "java.lang.String",
         "b\xC3\xA9zier"},
        {"ai.Point", [this] { return newCoreObject(env, "com/quillmorph/ai/Point", "(DD)V", 1.5, -2.0); },
         "com.quillmorph.ai.Point", "(1.5, -2.0)"},
        {"ui.Point", [this] { return newCoreObject(env, "com/quillmorph/ui/Point", "(II)V", 3, 4); },
         "com.quillmorph.ai.Point", "(3.0, 4.0)"},
    };
    for (const RoundTrip& trip : cases) {
        SCOPED_TRACE(trip.value);
        // The cases share one key, so from the second on the value also replaces an entry of
        // another kind.
        EXPECT_TRUE(put(string("value"), trip.make()));
        jobject value = get(string("value"));
        EXPECT_EQ(thrown.className, "");
        EXPECT_EQ(className(value), trip.className);
        EXPECT_EQ(text(value), trip.text);
    }
}

TEST_F(DictionaryTest, MatricesAndStylesKeepTheirValues)
{
    ASSERT_TRUE(put(string("matrix"), newMatrix(2, 0.5, -1, 3, 10, 20)));
    jobject matrix = get(string("matrix"));
    EXPECT_EQ(className(matrix), "com.quillmorph.ai.Matrix");
    EXPECT_EQ(text(matrix), text(newMatrix(2, 0.5, -1, 3, 10, 20)));

    jobject red = newCoreObject(env, "com/quillmorph/ai/RGBColor", "(FFFF)V", 1.0f, 0.0f, 0.5f, 1.0f);
    ASSERT_TRUE(put(string("fill"), newCoreObject(env, "com/quillmorph/ai/FillStyle", "(Lcom/quillmorph/ai/Color;ZS)V", red,
                                            JNI_TRUE, static_cast<jshort>(1))));
    // Looks at the host's entry itself, so that a mistake made alike in writing and reading the
    // style cannot cancel out.
    const DictionaryEntry* stored = hostEntry("fill");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, DictionaryEntry::kFillStyle);
    EXPECT_EQ(stored->fill.color.kind, ColorKind::RGB);
    EXPECT_FLOAT_EQ(stored->fill.color.content.rgb.blue, 0.5f);
    EXPECT_EQ(stored->fill.overprint, 1);
    // What comes back goes in again unchanged.
    jobject fill = get(string("fill"));
    EXPECT_EQ(className(fill), "com.quillmorph.ai.FillStyle");
    ASSERT_TRUE(put(string("again"), fill));
    EXPECT_EQ(hostEntry("again")->fill.color.kind, ColorKind::RGB);
    EXPECT_FLOAT_EQ(hostEntry("again")->fill.color.content.rgb.red, 1.0f);
    EXPECT_EQ(thrown.className, "");
}

TEST_F(DictionaryTest, TheEnginesKeysAreHidden)
{
    uint32_t pathArt = rectangle(layerArt, 0, 10, 10, 0);
    wrap(pathArt);  // stamps the art with its handle
    // Read after wrap, because the stamp that wrapping leaves is an entry of this very dictionary.
    uint32_t artDictionary = artwork().findArt(pathArt)->dictionary;
    jobject artWrapper = wrapCounted(artDictionary);
    ASSERT_TRUE(put(string("visible"), integer(1), artDictionary));
    // The host holds two entries, the stamp and "visible". This proves that the stamp is there, so
    // the answers below come from hiding it and not from its absence.
    ASSERT_EQ(artwork().findDictionary(artDictionary)->entries.size(), 2u);

    EXPECT_EQ(get(string(kArtHandleKey), artDictionary), nullptr);
    EXPECT_FALSE(contains(string(kArtHandleKey), artWrapper));
    EXPECT_EQ(size(artWrapper), 1);
    EXPECT_EQ(keys(artWrapper), std::vector<std::string>{"visible"});
    // Neither written nor removed.
    EXPECT_FALSE(put(string(kArtHandleKey), integer(5), artDictionary));
    EXPECT_FALSE(remove(string(kArtHandleKey), artDictionary));
    EXPECT_EQ(thrown.className, "");
    // The stamp still holds the art's own handle: neither the 5 that put was given nor the removal
    // reached it.
    EXPECT_EQ(stamp(pathArt), static_cast<int32_t>(pathArt));

    // The reflow key on a document dictionary, the same way.
    artwork().findDictionary(dictionary)->entries[keyId(kReflowKey)] = DictionaryEntry{DictionaryEntry::kBoolean};
    // Together with the reflow entry placed in the model above, the host now holds two entries,
    // while size and keys must report one.
    ASSERT_TRUE(put(string("a"), integer(1)));
    EXPECT_FALSE(contains(string(kReflowKey)));
    EXPECT_EQ(size(), 1);
    EXPECT_EQ(keys(), std::vector<std::string>{"a"});
}

TEST_F(DictionaryTest, AKeyIsTheTextOfItsObject)
{
    // Stored under the string "5" and then looked up with the Integer 5, whose toString() gives
    // the same text. The later lookups with the string show that the removal through the Integer
    // hit that same entry.
    ASSERT_TRUE(put(string("5"), integer(9)));
    EXPECT_EQ(text(get(integer(5))), "9");
    EXPECT_TRUE(contains(integer(5)));
    EXPECT_TRUE(remove(integer(5)));
    EXPECT_FALSE(contains(string("5")));
    EXPECT_FALSE(remove(string("5")));
}

TEST_F(DictionaryTest, KeysListEveryVisibleEntry)
{
    for (const char* key : {"one", "two", "three"}) ASSERT_TRUE(put(string(key), integer(1)));
    std::vector<std::string> listed = keys();
    // Sorted because the test does not rely on the order in which the host walks its entries.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"one", "three", "two"}));
    EXPECT_EQ(size(), 3);
    // Listing and counting walk the dictionary with a host iterator, and none may be left open
    // afterwards.
    EXPECT_EQ(artwork().outstandingIterations(), 0);
}

TEST_F(DictionaryTest, AValueOfAnotherClassStoresNothing)
{
    jclass dateClass = env->FindClass("java/util/Date");
    jobject date = newJavaObject(env, dateClass, env->GetMethodID(dateClass, "<init>", "()V"));
    env->DeleteLocalRef(dateClass);
    EXPECT_FALSE(put(string("when"), date));
    EXPECT_FALSE(contains(string("when")));
    // Not even an empty entry is made for the key, unlike a put of null, which keeps the key.
    EXPECT_EQ(size(), 0);
    EXPECT_EQ(thrown.className, "");
}

TEST_F(DictionaryTest, PuttingNullKeepsTheKeyWithNothingInIt)
{
    ASSERT_TRUE(put(string("kept"), integer(3)));
    // The answer is false although the key stays: the old value 3 is gone and an empty entry is in
    // its place. So false from put does not mean that the dictionary is unchanged.
    EXPECT_FALSE(put(string("kept"), nullptr));
    EXPECT_TRUE(contains(string("kept")));
    EXPECT_EQ(size(), 1);
    EXPECT_EQ(get(string("kept")), nullptr);
    EXPECT_EQ(thrown.className, "");
}

TEST_F(DictionaryTest, DictionariesHoldDictionaries)
{
    uint32_t inner = artwork().newDictionary();
    jobject innerWrapper = wrapCounted(inner);
    ASSERT_TRUE(put(string("inner"), integer(1), inner));
    ASSERT_TRUE(put(string("nested"), innerWrapper));
    jobject read = get(string("nested"));
    ASSERT_EQ(className(read), "com.quillmorph.ai.Dictionary");
    // The same handle as the inner dictionary: what was stored is a reference to it, not a copy of
    // its entries.
    EXPECT_EQ(intField(read, "handle"), static_cast<jint>(inner));
    // The new wrapper owns a count of its own, given back by its release.
    EXPECT_EQ(artwork().dictionaryReferences(inner), 2);
    EXPECT_EQ(keys(read), std::vector<std::string>{"inner"});
    // Gives back the count of the wrapper that get made, through the static native and the handle;
    // the other count must remain.
    release(inner);
    EXPECT_EQ(artwork().dictionaryReferences(inner), 1);
}

TEST_F(DictionaryTest, ArtMovesIntoADictionaryAndOutAgain)
{
    uint32_t pathArt = rectangle(layerArt, 0, 10, 10, 0);
    jobject item = wrap(pathArt);
    // Taken once the item is wrapped, so that the differences below come from the moves alone.
    int countsBefore = artwork().dictionaryReferences(dictionary);

    // Putting an item moves its art: it leaves the layer, the dictionary becomes its holder, and
    // the wrapper records the dictionary and the key. That link owns one more count of the
    // dictionary, so the dictionary lasts as long as the item points to it.
    ASSERT_TRUE(put(string("kept art"), item));
    EXPECT_TRUE(childrenOf(layerArt).empty());
    EXPECT_EQ(artwork().findArt(pathArt)->heldBy, dictionary);
    EXPECT_EQ(intField(item, "dictionaryHandle"), static_cast<jint>(dictionary));
    EXPECT_EQ(intField(item, "dictionaryKey"), static_cast<jint>(keyId("kept art")));
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), countsBefore + 1);
    // Reading it back finds the same wrapper, which stays linked once.
    jobject read = get(string("kept art"));
    EXPECT_TRUE(env->IsSameObject(read, item));
    // Reading must not link the item a second time, or the one count given back when the art
    // leaves would not be enough.
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), countsBefore + 1);

    ASSERT_TRUE(native<bool>(wrap(layerArt), "appendTop", kWithItem, item)) << thrown.message;
    // The handle is read again from the wrapper and not taken to be pathArt, so the test does not
    // depend on the art keeping its handle through the move.
    uint32_t placed = static_cast<uint32_t>(intField(item, "handle"));
    EXPECT_EQ(childrenOf(layerArt), std::vector<uint32_t>{placed});
    EXPECT_EQ(artwork().findArt(placed)->heldBy, 0u);
    // Both link fields return to zero and the wrapper stays valid, now naming art in the tree. The
    // last check of the block shows that the link's count went back too.
    EXPECT_EQ(intField(item, "dictionaryHandle"), 0);
    EXPECT_EQ(intField(item, "dictionaryKey"), 0);
    EXPECT_TRUE(native<bool>(item, "isValid", "()Z"));
    EXPECT_FALSE(contains(string("kept art")));
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), countsBefore);
}

TEST_F(DictionaryTest, ArtHeldByADictionaryWrapsWhenFirstRead)
{
    // Placed by the model directly, so no wrapper exists yet and get has to make one, with the
    // link to its dictionary and key already filled in.
    uint32_t held = artwork().newArtInDictionary(dictionary, keyId("held"), kPathArt);
    jobject item = get(string("held"));
    ASSERT_EQ(className(item), "com.quillmorph.ai.Path");
    EXPECT_EQ(intField(item, "handle"), static_cast<jint>(held));
    EXPECT_EQ(intField(item, "dictionaryHandle"), static_cast<jint>(dictionary));
    EXPECT_EQ(intField(item, "dictionaryKey"), static_cast<jint>(keyId("held")));
}

TEST_F(DictionaryTest, AnItemNoLongerValidFailsAsItself)
{
    jobject item = wrap(rectangle(layerArt, 0, 10, 10, 0));
    // A zero handle is what marks a wrapper whose art is gone.
    setIntField(item, "handle", 0);
    EXPECT_FALSE(put(string("gone"), item));
    // The message speaks of the art and not of the dictionary, so the caller learns which of the
    // two objects failed.
    EXPECT_EQ(thrown.message, "The art is no longer valid. Use isValid() checks to avoid this error.");
    EXPECT_FALSE(contains(string("gone")));
}

// A conversion that succeeds takes the entry over; one that fails, or a type without a Java value,
// leaves it to the native to give back. put gives back every entry it made.
struct EntryCase {
    // `prepare` runs before the releases are counted and `act` after, so the setup's own puts do
    // not add to the expected number.
    const char* what;
    std::function<void()> prepare;
    std::function<void()> act;
    int releases;
};

TEST_F(DictionaryTest, EveryEntryMadeIsGivenBackOnce)
{
    // Three ways to read and two to store. A value read expects 0, since the conversion took the
    // entry over; a failed conversion and an empty entry expect 1, since nothing took it. Both
    // stores expect 1, whether or not the host accepted the entry.
    const EntryCase cases[] = {
        {"a value read", [this] { put(string("k"), integer(1)); },
         [this] { EXPECT_EQ(text(get(string("k"))), "1"); }, 0},
        {"a failed conversion",
         [this] {
             put(string("k"), integer(1));
             host().injectError(kAIEntrySuite, "ToInteger", kInjected);
         },
         [this] { EXPECT_EQ(get(string("k")), nullptr); }, 1},
        {"an empty entry", [this] { put(string("k"), nullptr); },
         [this] { EXPECT_EQ(get(string("k")), nullptr); }, 1},
        {"a value stored", [this] {}, [this] { EXPECT_TRUE(put(string("k"), integer(1))); },
         1},
        {"a failed store", [this] { host().injectError(kAIDictionarySuite, "Set", kInjected); },
         [this] { EXPECT_FALSE(put(string("k"), integer(1))); }, 1},
    };
    for (const EntryCase& entryCase : cases) {
        SCOPED_TRACE(entryCase.what);
        // Starts each case from an empty dictionary, so that an entry left under "k" by the one
        // before cannot affect it.
        artwork().findDictionary(dictionary)->entries.clear();
        entryCase.prepare();
        int before = entryReleases();
        entryCase.act();
        EXPECT_EQ(entryReleases() - before, entryCase.releases);
        // The right number of releases could still hide an entry that was kept, so the references
        // left over are counted as well.
        EXPECT_EQ(artwork().outstandingEntryReferences(), 0);
        EXPECT_EQ(thrown.className, "");
        // Sets both injected errors back to none, whichever the case used, so that they do not
        // reach the next one.
        host().injectError(kAIEntrySuite, "ToInteger", kNoErr);
        host().injectError(kAIDictionarySuite, "Set", kNoErr);
    }
}

// One native given one key.
struct KeyCase {
    const char* native;
    std::function<void()> call;
};

TEST_F(DictionaryTest, ANullKeyRaisesAnException)
{
    // The value given to put is a valid one, which leaves the null key as the sole cause of the
    // exception.
    const KeyCase cases[] = {
        {"nativeGet", [this] { get(nullptr); }},
        {"nativePut", [this] { put(nullptr, integer(1)); }},
        {"nativeRemove", [this] { remove(nullptr); }},
        {"containsKey", [this] { contains(nullptr); }},
    };
    for (const KeyCase& nullKey : cases) {
        SCOPED_TRACE(nullKey.native);
        nullKey.call();
        EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(thrown.message, kNullKey);
    }
    // The refused put left nothing behind, not even an empty entry.
    EXPECT_EQ(size(), 0);
}

TEST_F(DictionaryTest, AKeyHoldingANulIsRefusedBeforeTheHostIsAsked)
{
    ASSERT_TRUE(put(string("a"), integer(1)));
    // The length 3 is needed: without it the string would be built up to the first NUL and hold
    // just "a".
    jstring withNul = javaString(env, std::u16string(u"a\0b", 3));
    const KeyCase cases[] = {
        {"nativeGet", [&] { EXPECT_EQ(get(withNul), nullptr); }},
        {"nativePut", [&] { EXPECT_FALSE(put(withNul, integer(2))); }},
        {"nativeRemove", [&] { EXPECT_FALSE(remove(withNul)); }},
        {"containsKey", [&] { EXPECT_FALSE(contains(withNul)); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.native);
        const int keysMade = host().callCount(kAIDictionarySuite, "Key");
        c.call();
        EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(thrown.message, "The dictionary key holds a NUL character, which no host key can hold.");
        // Compared before the get below, which asks the host for a key of its own and would raise
        // the count. The same get replaces `thrown`, so the exception is checked first too.
        EXPECT_EQ(host().callCount(kAIDictionarySuite, "Key"), keysMade) << "the host was asked for the key";
        // If the key were cut at the NUL it would become "a": the put would then have changed this
        // value to 2, and the removal would have deleted the entry.
        EXPECT_EQ(text(get(string("a"))), "1") << "the entry of the text before the NUL is untouched";
    }
    EXPECT_EQ(keys(), std::vector<std::string>{"a"});
}

TEST_F(DictionaryTest, AnEmptyKeyIsListedAsTheEmptyText)
{
    ASSERT_TRUE(put(string(""), integer(4)));
    ASSERT_TRUE(put(string("b"), integer(5)));
    std::vector<std::string> listed = keys();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"", "b"}));
    // An empty text is a key like another, with its own entry apart from "b", and must not be
    // taken for a missing key.
    EXPECT_EQ(text(get(string(""))), "4");
}

TEST_F(DictionaryTest, AnInvalidDictionaryFailsAsItself)
{
    setIntField(wrapper, "handle", 0);
    // The answer of a call that raised is 0, so the message on the next line is what tells an
    // invalid dictionary from an empty one.
    EXPECT_EQ(size(), 0);
    EXPECT_EQ(thrown.message, "The dictionary is no longer valid. Use isValid() checks to avoid this error.");
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(thrown.message, "The dictionary is no longer valid. Use isValid() checks to avoid this error.");
}

}  // namespace
