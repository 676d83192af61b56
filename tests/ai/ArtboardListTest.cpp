// The natives of ai.ArtboardList, called through JNI as Java calls them, on a document holding the
// artboards A, B and C: setting and inserting at, inside and beyond the end, removing ranges (INT_MIN
// and INT_MAX included), reading an artboard into a Java Artboard, and what a failure leaves behind.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "host/ArtboardModel.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The error the host is told to return. Tests look at the exception's message, which names the
// failed step, and not at this code.
constexpr ASErr kInjected = fourCharCode("TEST");
// The parameters are document, index, rectangle, the flags showCenter, showCrossHairs and
// showSafeAreas, and the pixel aspect ratio as a double. nativeSet and nativeInsert share it.
constexpr char kRecordSignature[] = "(IILcom/quillmorph/ai/Rectangle;ZZZD)Z";
constexpr char kGetSignature[] = "(IILcom/quillmorph/ai/Artboard;)Z";
// One message for each host call that can fail, so a test can tell from the text how far a native
// got before it stopped.
constexpr char kCannotGet[] = "Cannot get artboard";
constexpr char kCannotAdd[] = "Cannot add artboard";
constexpr char kCannotUpdate[] = "Cannot update artboard";

// Artboards told apart by their left edge; the given one is N.
ArtboardRecord artboard(float left)
{
    // Just the bounds are filled in. The other fields keep the record's defaults, which nameOf
    // relies on to recognise A, B and C.
    ArtboardRecord record;
    record.bounds = {left, 10, left + 10, 0};
    return record;
}
constexpr float kA = 10, kB = 20, kC = 30, kN = 40;

// The natives' own records of a new artboard: N's flags and real.
constexpr bool kShowCenter = true, kShowCrossHairs = false, kShowSafeAreas = true;
// Differs from the default of 1 and is exact as a float, so the stored value can be compared with
// 2 directly.
constexpr double kPixelAspectRatio = 2;

// Puts A, B and C into the document before each test and wraps the natives, so tests can state an
// expected list as a short string of names.
class ArtboardListTest : public ItemFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up first, as it provides the env and the document used below.
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/ArtboardList");
        // The class is kept in a member across calls, which takes a global reference; the local
        // one is released straight away.
        listClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        ASSERT_TRUE(qmhost::setArtboards(document, {artboard(kA), artboard(kB), artboard(kC)}));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, so the class may still be null. The
        // reference is deleted before the base ends its part, while env can still be used.
        if (listClass) env->DeleteGlobalRef(listClass);
        ItemFixture::TearDown();
    }

    // The origin is the lower left corner: y 0 with height 10 becomes top 10 and bottom 0 in the
    // host's record.
    jobject javaRectangle(double x, double y, double width, double height)
    {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/Rectangle");
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(DDDD)V"), x, y, width, height);
        env->DeleteLocalRef(cls);
        return made;
    }

    // Set or insert N (x 40, y 0, 10 by 10) or the rectangle given, on the fixture's document.
    bool withRecord(const char* name, jint index, jobject bounds)
    {
        return native<bool>(listClass, name, kRecordSignature, jint(document), index, bounds, kShowCenter,
                            kShowCrossHairs, kShowSafeAreas, kPixelAspectRatio);
    }
    bool withN(const char* name, jint index)
    {
        jobject bounds = javaRectangle(kN, 0, 10, 10);
        // The answer is kept so that the rectangle's local reference can be released before
        // returning; the table test calls this many times.
        bool answered = withRecord(name, index, bounds);
        env->DeleteLocalRef(bounds);
        return answered;
    }
    // The range includes from and excludes to, and the answer is the number of artboards left:
    // removing 1 to 3 from three leaves 1.
    jint removeRange(jint from, jint to)
    {
        return native<jint>(listClass, "nativeRemove", "(III)I", jint(document), from, to);
    }
    bool get(jint index, jobject into) { return native<bool>(listClass, "nativeGet", kGetSignature, jint(document), index, into); }

    // The document's artboards by name: A, B, C, N, 0 for an all-zero blank, ? for anything else.
    std::string names()
    {
        std::string text;
        for (const ArtboardRecord& record : qmhost::artboardsOf(document)) {
            if (!text.empty()) text += " ";
            text += nameOf(record);
        }
        return text;
    }
    // Compares flags and aspect ratio along with the edges, so an artboard moved with only part of
    // its record is not taken for a whole one.
    static std::string nameOf(const ArtboardRecord& record)
    {
        const RealRect& bounds = record.bounds;
        // A blank has an aspect ratio of 0 too. That sets it apart from a record stored with a
        // null rectangle, whose bounds are zero but whose ratio is not.
        if (bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0 &&
            record.pixelAspectRatio == 0 && record.showCenter == 0 && record.showCrossHairs == 0 &&
            record.showSafeAreas == 0)
            return "0";
        const bool oursFlags = record.showCenter == 1 && record.showCrossHairs == 0 && record.showSafeAreas == 1 &&
                               record.pixelAspectRatio == 2;
        if (bounds.left == kN && bounds.top == 10 && bounds.right == kN + 10 && bounds.bottom == 0 && oursFlags)
            return "N";
        // The values A, B and C have when the fixture stores them. A's edges with N's flags would
        // match neither set and come out as a question mark.
        const bool hostFlags = record.pixelAspectRatio == 1 && record.showCenter == 0 && record.showCrossHairs == 0 &&
                               record.showSafeAreas == 0;
        const struct {
            float left;
            const char* name;
        } named[] = {{kA, "A"}, {kB, "B"}, {kC, "C"}};
        for (const auto& each : named)
            if (bounds.left == each.left && bounds.right == each.left + 10 && hostFlags) return each.name;
        return "?";
    }

    // The fields of a Java Artboard, which Artboard.set fills.
    std::string artboardText(jobject object)
    {
        jclass cls = env->GetObjectClass(object);
        jobject bounds = env->GetObjectField(object, env->GetFieldID(cls, "bounds", "Lcom/quillmorph/ai/Rectangle;"));
        std::string fields = text(bounds);
        for (const char* flag : {"showCenter", "showCrossHairs", "showSafeAreas"})
            fields += env->GetBooleanField(object, env->GetFieldID(cls, flag, "Z")) ? " true" : " false";
        fields += " " + std::to_string(env->GetDoubleField(object, env->GetFieldID(cls, "pixelAspectRatio", "D")));
        // Reading fields by name fails with a pending Java exception if one is missing, so that is
        // checked before the text is used.
        EXPECT_FALSE(env->ExceptionCheck());
        if (bounds) env->DeleteLocalRef(bounds);
        env->DeleteLocalRef(cls);
        return fields;
    }
    jobject newArtboard()
    {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/Artboard");
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "()V"));
        env->DeleteLocalRef(cls);
        return made;
    }

    // The first argument of each Delete the host has recorded, in call order. The record is not
    // reset between calls, so the positions add up over a test.
    std::vector<std::string> deletedPositions()
    {
        std::vector<std::string> positions;
        for (const qmhost::CallRecord& call : host().calls(kAICropAreaSuite, "Delete"))
            positions.push_back(call.arguments.at(0));
        return positions;
    }

    jclass listClass = nullptr;
};

// One row of the table: the call to make, its answer as text, the message expected or an empty
// string, and the list afterwards in the notation of names.
struct ListCase {
    const char* what;
    std::function<std::string()> call;  // what the native answered
    std::string answered;
    std::string thrown;  // the message
    std::string artboards;
};

// Walks set, insert and remove through ordinary, boundary and extreme indexes. Even a refused call
// may change the list, so the artboards are compared in each row.
TEST_F(ArtboardListTest, SettingInsertingAndRemovingLeaveTheListTheCaseSays)
{
    auto answer = [](bool value) { return std::string(value ? "true" : "false"); };
    // The inner lambda runs long after the outer one has returned, so it must hold its own copy of
    // the index; a reference to the parameter would dangle.
    auto set = [&](jint index) { return [&, index] { return answer(withN("nativeSet", index)); }; };
    auto insert = [&](jint index) { return [&, index] { return answer(withN("nativeInsert", index)); }; };
    auto remove = [&](jint from, jint to) { return [&, from, to] { return std::to_string(removeRange(from, to)); }; };
    // Insert copies the last artboard to the end, moves the others up from the top and then writes
    // N. For index 0 the list goes A B C C, A B B C, A A B C, N A B C. At -1 the same moves run,
    // then reading position -1 fails and A A B C stays. Set at 5 adds blanks at 3, 4 and 5 and
    // overwrites the last. With INT_MAX the host stops at 1000 artboards, which is 3 and 997
    // blanks.
    const ListCase cases[] = {
        {"set at the count appends a blank and overwrites it", set(3), "true", "", "A B C N"},
        {"set at count + 2: two blanks all zero first", set(5), "true", "", "A B C 0 0 N"},
        {"set inside overwrites", set(1), "true", "", "A N C"},
        {"set at INT_MAX adds blanks up to the host's limit", set(INT_MAX), "false", kCannotAdd, "A B C 0*997"},
        {"set at -1 is the host's to refuse", set(-1), "false", kCannotUpdate, "A B C"},
        {"insert at the count appends", insert(3), "true", "", "A B C N"},
        {"insert at count + 2 adds two blanks first", insert(5), "true", "", "A B C 0 0 N"},
        {"insert at count - 1 moves the last up", insert(2), "true", "", "A B N C"},
        {"insert at 0 moves them all", insert(0), "true", "", "N A B C"},
        {"insert at INT_MAX adds blanks up to the host's limit", insert(INT_MAX), "false", kCannotAdd, "A B C 0*997"},
        {"insert at -1 duplicates the last and shifts the tail before the host refuses", insert(-1), "false",
         kCannotGet, "A A B C"},
        {"insert at INT_MIN ends as -1 does", insert(INT_MIN), "false", kCannotGet, "A A B C"},
        {"remove (1, 3)", remove(1, 3), "1", "", "A"},
        {"remove (0, 2)", remove(0, 2), "1", "", "C"},
        {"remove from = to removes nothing", remove(1, 1), "3", "", "A B C"},
        {"remove from > to removes nothing", remove(2, 1), "3", "", "A B C"},
        {"remove INT_MIN to INT_MIN ends", remove(INT_MIN, INT_MIN), "3", "", "A B C"},
        {"remove INT_MAX to INT_MAX ends", remove(INT_MAX, INT_MAX), "3", "", "A B C"},
        {"remove beyond the end passes over what the host refuses", remove(2, 6), "2", "", "A B"},
    };
    for (const ListCase& listCase : cases) {
        SCOPED_TRACE(listCase.what);
        // Each row starts from A B C again, since the one before may have changed the list.
        ASSERT_TRUE(qmhost::setArtboards(document, {artboard(kA), artboard(kB), artboard(kC)}));
        // Has to come before the checks below: the native runs here, and both the exception and
        // the list are its results.
        EXPECT_EQ(listCase.call(), listCase.answered);
        EXPECT_EQ(thrown.message, listCase.thrown);
        std::string expected = listCase.artboards;
        // A run of blanks written as 0*n.
        if (size_t star = expected.find("0*"); star != std::string::npos) {
            // For A B C 0*997 the number is read from behind the star and the text cut back to the
            // part before the 0, which ends in a space. The first blank therefore gets no space of
            // its own. The run must be last in the string, as whatever follows it is dropped.
            const int blanks = std::stoi(expected.substr(star + 2));
            expected = expected.substr(0, star);
            for (int i = 0; i < blanks; ++i) expected += i ? " 0" : "0";
        }
        EXPECT_EQ(names(), expected);
    }
}

// Deleting position 2 before 1 matters because each deletion moves the artboards above it down;
// going upwards, the second call would hit the wrong one.
TEST_F(ArtboardListTest, RemovingDeletesFromTheTopDown)
{
    EXPECT_EQ(removeRange(1, 3), 1);
    EXPECT_EQ(deletedPositions(), (std::vector<std::string>{"2", "1"}));
    // One artboard is left by now, and both empty ranges must answer that count.
    EXPECT_EQ(removeRange(0, 0), 1);
    EXPECT_EQ(removeRange(INT_MIN, INT_MIN), 1);
    EXPECT_EQ(deletedPositions().size(), 2u) << "an empty range deletes nothing";
}

TEST_F(ArtboardListTest, AnArtboardSetReadsBackAndARejectedGetLeavesTheArtboardUntouched)
{
    // Corner and size turn into edges: right is 5 + 100 = 105 and top is -2.5 + 50 = 47.5. The
    // flags are the reverse of N's for the first two, so swapped arguments would show.
    jobject bounds = javaRectangle(5, -2.5, 100, 50);
    ASSERT_TRUE(native<bool>(listClass, "nativeSet", kRecordSignature, jint(document), 1, bounds, false, true, true,
                             0.9));
    const ArtboardRecord stored = qmhost::artboardsOf(document).at(1);
    EXPECT_EQ(stored.bounds.left, 5);
    EXPECT_EQ(stored.bounds.top, 47.5f);
    EXPECT_EQ(stored.bounds.right, 105);
    EXPECT_EQ(stored.bounds.bottom, -2.5f);
    // The host keeps the ratio as a float, so 0.9 is rounded on the way in. Comparing with the
    // double 0.9 would fail, and the text below converts from the float as well.
    EXPECT_EQ(stored.pixelAspectRatio, 0.9f);
    EXPECT_EQ(stored.showCenter, 0);
    EXPECT_EQ(stored.showCrossHairs, 1);
    EXPECT_EQ(stored.showSafeAreas, 1);

    jobject read = newArtboard();
    EXPECT_TRUE(get(1, read));
    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(artboardText(read), "(5.0, -2.5, 100.0, 50.0) false true true " + std::to_string(double(0.9f)));
    // Reads A into the Artboard that already holds the other one, so each field has to be
    // overwritten, flags going back to false included.
    EXPECT_TRUE(get(0, read));
    EXPECT_EQ(artboardText(read), "(10.0, 0.0, 10.0, 10.0) false false false 1.000000");

    // The count itself, the index before the first and the largest int: the nearest misses on both
    // sides and an extreme.
    for (jint rejected : {3, -1, INT_MAX}) {
        SCOPED_TRACE(rejected);
        // A new object for each index, so that values left from an earlier read cannot hide a
        // write.
        jobject untouched = newArtboard();
        EXPECT_FALSE(get(rejected, untouched));
        EXPECT_EQ(thrown.message, kCannotGet);
        EXPECT_EQ(artboardText(untouched), "(null) false false false 0.000000");
        env->DeleteLocalRef(untouched);
    }
    env->DeleteLocalRef(read);
    env->DeleteLocalRef(bounds);
}

// Index 0 exists, so the host can deliver the record and the null object is the sole cause of the
// exception.
TEST_F(ArtboardListTest, ANullArtboardRaisesBeforeJavaIsCalledAndTheListStaysAsItWas)
{
    EXPECT_FALSE(get(0, nullptr));
    EXPECT_EQ(thrown.className, "java.lang.NullPointerException");
    EXPECT_EQ(thrown.message, "The object of the call is null.");
    EXPECT_EQ(names(), "A B C");
}

// A null rectangle is accepted: the bounds become zero while the flags and the ratio are still
// stored as given.
TEST_F(ArtboardListTest, ANullRectangleStoresZeroBounds)
{
    EXPECT_TRUE(withRecord("nativeSet", 1, nullptr));
    EXPECT_TRUE(withRecord("nativeInsert", 0, nullptr));
    const std::vector<ArtboardRecord> artboards = qmhost::artboardsOf(document);
    ASSERT_EQ(artboards.size(), 4u);
    // The set put the first such record at 1, and the insert at 0 moved it up to 2. The list is
    // now the new record, A, the moved record, C.
    for (size_t index : {0u, 2u}) {
        const ArtboardRecord& stored = artboards[index];
        EXPECT_EQ(stored.bounds.left, 0) << index;
        EXPECT_EQ(stored.bounds.top, 0) << index;
        EXPECT_EQ(stored.bounds.right, 0) << index;
        EXPECT_EQ(stored.bounds.bottom, 0) << index;
        EXPECT_EQ(stored.showCenter, 1) << index;
        EXPECT_EQ(stored.pixelAspectRatio, 2) << index;
    }
}

// Makes a chosen host call fail partway through. Nothing is rolled back, so the list shows which
// steps had been done.
TEST_F(ArtboardListTest, WhatWasAddedBeforeAFailureStays)
{
    // Set at 5 needs three blanks; the second Add fails, which leaves one.
    host().injectErrorOnCall(kAICropAreaSuite, "Add", 2, kInjected);
    EXPECT_FALSE(withN("nativeSet", 5));
    EXPECT_EQ(thrown.message, kCannotAdd);
    EXPECT_EQ(names(), "A B C 0") << "the first blank kept";

    ASSERT_TRUE(qmhost::setArtboards(document, {artboard(kA), artboard(kB), artboard(kC)}));
    // The Add that copies C and the first Update, which writes B to position 2, succeed. The
    // second Update, A to position 1, fails, so N is never written.
    host().injectErrorOnCall(kAICropAreaSuite, "Update", 2, kInjected);
    EXPECT_FALSE(withN("nativeInsert", 0));
    EXPECT_EQ(thrown.message, kCannotUpdate);
    EXPECT_EQ(names(), "A B B C") << "the copy of the last and the first move kept";

    ASSERT_TRUE(qmhost::setArtboards(document, {artboard(kA), artboard(kB), artboard(kC)}));
    // The first step of an insert is reading the last artboard. When that fails nothing has been
    // added yet, and the list is unchanged.
    host().injectErrorOnCall(kAICropAreaSuite, "Get", 1, kInjected);
    EXPECT_FALSE(withN("nativeInsert", 1));
    EXPECT_EQ(thrown.message, kCannotGet);
    EXPECT_EQ(names(), "A B C");
}

TEST_F(ArtboardListTest, EachNativeWorksOnTheDocumentItIsGivenOrTheActiveOneForZero)
{
    const uint32_t other = newDocument("B");
    // Five artboards against three in the fixture's document, so a count shows at once which
    // document answered.
    ASSERT_TRUE(qmhost::setArtboards(other, std::vector<ArtboardRecord>(5, artboard(kC))));
    workIn(document);
    EXPECT_EQ(native<jint>(listClass, "nativeGetSize", "(I)I", jint(other)), 5);
    // The call leaves the document it was given current. The active document is a separate notion:
    // 0 in the next call still finds the fixture's one and makes it current again.
    EXPECT_EQ(artwork().currentDocument(), other);
    EXPECT_EQ(native<jint>(listClass, "nativeGetSize", "(I)I", 0), 3) << "the active document";
    EXPECT_EQ(artwork().currentDocument(), document);
    // Index 5 is the other document's count, so this appends and gives 6; removing 0 to 2 then
    // leaves 4.
    EXPECT_TRUE(native<bool>(listClass, "nativeSet", kRecordSignature, jint(other), 5, nullptr, false, false, false,
                             1.0));
    EXPECT_EQ(qmhost::artboardsOf(other).size(), 6u);
    EXPECT_EQ(native<jint>(listClass, "nativeRemove", "(III)I", jint(other), 0, 2), 4);
    // None of the changes to the other document may have touched the fixture's own list.
    EXPECT_EQ(names(), "A B C");

    // Asking for the size treats a failing host as an empty list: it answers 0 and raises nothing,
    // unlike get, set and insert.
    host().injectError(kAICropAreaSuite, "GetCount", kInjected);
    EXPECT_EQ(native<jint>(listClass, "nativeGetSize", "(I)I", jint(document)), 0);
    EXPECT_EQ(thrown.className, "");
}

}  // namespace
