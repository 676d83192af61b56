// The natives of ai.FileFormat, ai.DocumentList and ai.DocumentViewList against the host's list of
// formats, with the ones a test adds, and its documents.
#include "host/DocumentSuites.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

class FileFormatTest : public ItemFixture {
protected:
    // Name and options of each listed format, in order.
    std::vector<std::pair<std::string, jlong>> listedFormats()
    {
        jclass formatClass = findCoreClass(env, "com/quillmorph/ai/FileFormat");
        jobject list = native<jobject>(formatClass, "getFileFormats", "()Ljava/util/ArrayList;");
        std::vector<std::pair<std::string, jlong>> result;
        if (!list) return result;
        jfieldID name = env->GetFieldID(formatClass, "name", "Ljava/lang/String;");
        jfieldID options = env->GetFieldID(formatClass, "options", "J");
        const jint size = callNative<jint>(env, list, "size", "()I").value;
        for (jint index = 0; index < size; ++index) {
            NativeResult<jobject> format = callNative<jobject>(env, list, "get", "(I)Ljava/lang/Object;", index);
            EXPECT_FALSE(format.threw()) << format.thrown.message;
            auto text = static_cast<jstring>(env->GetObjectField(format.value, name));
            result.emplace_back(javaText(env, text), env->GetLongField(format.value, options));
            env->DeleteLocalRef(text);
            env->DeleteLocalRef(format.value);
        }
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(formatClass);
        return result;
    }
    template <class... Arguments>
    jint callStatic(const char* className, const char* name, const char* signature, Arguments... arguments)
    {
        jclass cls = findCoreClass(env, className);
        jint answer = native<jint>(cls, name, signature, arguments...);
        env->DeleteLocalRef(cls);
        return answer;
    }
};

TEST_F(FileFormatTest, OnlyNamedFormatsThatWriteOrExportAreListedWithTheirOptionsSignExtended)
{
    qmhost::addFileFormat("", "Unnamed Writer", "tmp", kFileFormatWrite);
    qmhost::addFileFormat("Archive Export", "Archive", "qma", static_cast<int32_t>(0x80000000u) | kFileFormatExport, true);
    const std::vector<std::pair<std::string, jlong>> expected = {
        {"Adobe Illustrator Any Format Writer", 0x201},
        {"SVG Export", 0x2},
        {"Plain Document Writer", 0x200},
        {"Archive Export", static_cast<jlong>(static_cast<int32_t>(0x80000002u))},
    };
    EXPECT_EQ(listedFormats(), expected) << "the read-only and the unnamed format are left out";
}

TEST_F(FileFormatTest, AFailedCountGivesNoList)
{
    host().injectError(kAIFileFormatSuite, "CountFileFormats", fourCharCode("TEST"));
    EXPECT_TRUE(listedFormats().empty());
    host().clearInjectedErrors();
    EXPECT_TRUE(thrown.className.empty());
}

TEST_F(FileFormatTest, DocumentsAreListedInOrderWithoutChangingTheCurrentOne)
{
    const uint32_t second = newDocument("B");
    artwork().activate(document);
    const int activations = artwork().activations();
    EXPECT_EQ(callStatic("com/quillmorph/ai/DocumentList", "size", "()I"), 2);
    EXPECT_EQ(static_cast<uint32_t>(callStatic("com/quillmorph/ai/DocumentList", "nativeGet", "(I)I", jint{1})), second);
    EXPECT_EQ(artwork().activations(), activations);
    EXPECT_EQ(artwork().currentDocument(), document);
}

TEST_F(FileFormatTest, ViewsCountFromZeroAndTheDocumentIsMadeCurrent)
{
    const uint32_t second = newDocument("B");
    workIn(document);
    gCreationDocument = handle<AIDocumentHandle>(second);
    EXPECT_EQ(callStatic("com/quillmorph/ai/DocumentViewList", "nativeSize", "(I)I", jint{0}), 1);
    EXPECT_EQ(artwork().currentDocument(), second) << "the pending creation document";
    EXPECT_EQ(gCreationDocument, nullptr);
    jint view = callStatic("com/quillmorph/ai/DocumentViewList", "nativeGet", "(II)I", static_cast<jint>(document), 0);
    EXPECT_NE(view, 0);
    EXPECT_EQ(artwork().currentDocument(), document);
    EXPECT_EQ(callStatic("com/quillmorph/ai/DocumentViewList", "nativeGet", "(II)I", static_cast<jint>(document), 1), 0)
        << "a document has one view: position 2 does not exist";
}

}  // namespace
