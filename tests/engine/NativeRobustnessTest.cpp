// Every registered native, called with null, zero, negative and stale-handle arguments on wrappers
// whose host objects are gone or never were: each returns or raises one of the exceptions natives
// raise on purpose, none crashes, and the host's counted objects are all given back afterwards.
//
// One test per registered class with natives, named after it, so that a crash names its class and
// the classes run side by side. Before each call the test prints which native it calls with which
// arguments: a crash or a -Xcheck:jni warning follows the line that names its native.
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/NativeClasses.h"
#include "host/ArtSetSuites.h"
#include "host/ArtworkModel.h"
#include "host/TextModel.h"
#include "host/UnicodeStringSuite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"

namespace {

// Natives this test cannot call blindly, and why:
const std::set<std::string> kSkipped = {
    // waits for the next message of the thread's queue, which nothing would ever post
    "com/quillmorph/QuillmorphEngine.dispatchNextEvent",
    // reloads the Java side under the test's feet: its own tests cover it
    "com/quillmorph/QuillmorphEngine.nativeReload",
    // hands a count of the current document's dictionary to its caller, as Java's Dictionary wrapper
    // expects; DocumentTest checks that count
    "com/quillmorph/ai/Document.nativeGetData",
};

// What a native may raise on bad arguments: its own failures, and the NullPointerException the
// array checks raise for a null array and the call layer for a null object, as Java's own code would.
bool raisedOnPurpose(const PendingJavaException& raised)
{
    return raised.className.empty() || raised.className == "com.quillmorph.QuillmorphException" ||
           (raised.className == "java.lang.NullPointerException" &&
            (raised.message == "The array is null." || raised.message == "The object of the call is null."));
}

// A handle no host object has.
constexpr jint kStaleHandle = 0x7FFFFFF0;

struct ArgumentRound {
    const char* name;
    jint integer;
    jdouble real;
    jint receiverHandle;
};

const ArgumentRound kRounds[] = {
    {"zero", 0, 0.0, 0},
    {"negative", -1, -1.0, -1},
    {"stale", kStaleHandle, 1e30, kStaleHandle},
};

jvalue argumentFor(char type, const ArgumentRound& round)
{
    jvalue value{};
    switch (type) {
    case 'Z': value.z = JNI_FALSE; break;
    case 'B': value.b = static_cast<jbyte>(round.integer); break;
    case 'C': value.c = static_cast<jchar>(round.integer); break;
    case 'S': value.s = static_cast<jshort>(round.integer); break;
    case 'I': value.i = round.integer; break;
    case 'J': value.j = round.integer; break;
    case 'F': value.f = static_cast<jfloat>(round.real); break;
    case 'D': value.d = round.real; break;
    default: value.l = nullptr; break;
    }
    return value;
}

// A class the plug-in registers natives for.
struct RegisteredClass {
    const char* id;
    const char* className;
    NativeTable (*natives)();
};

void PrintTo(const RegisteredClass& registered, std::ostream* out) { *out << registered.className; }

// The registered classes with natives: a class joins once its table has rows.
std::vector<RegisteredClass> classesWithNatives()
{
    std::vector<RegisteredClass> classes;
#define QM_LIST_CLASS(id, className, natives) \
    if (id##_natives().count > 0) classes.push_back({#id, className, id##_natives});
    QM_NATIVE_CLASSES(QM_LIST_CLASS)
#undef QM_LIST_CLASS
    return classes;
}

class NativeRobustnessTest : public EngineFixture, public ::testing::WithParamInterface<RegisteredClass> {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
    }

    // Calls one native with the round's arguments, as its own static or on a fresh receiver of the
    // class; what it raised.
    PendingJavaException callWith(jclass cls, const JNINativeMethod& native, const ArgumentRound& round)
    {
        DescriptorLetters letters;
        if (!readDescriptor(native.signature, &letters)) {
            ADD_FAILURE() << "the descriptor does not parse";
            return {};
        }
        std::vector<jvalue> arguments;
        for (char type : letters.parameters) arguments.push_back(argumentFor(type, round));
        arguments.push_back(jvalue{});  // so that a native without parameters still has an array
        NativeResult<jvalue> result;
        if (hasStaticMethod(env, cls, native.name, native.signature)) {
            result = callNativeA(env, cls, native.name, native.signature, arguments.data());
        } else {
            jobject receiver = env->AllocObject(cls);
            if (!receiver) {
                ADD_FAILURE() << "no receiver can be made: " << takePendingException(env).className;
                return {};
            }
            setHandleFields(receiver, round.receiverHandle);
            result = callNativeA(env, receiver, native.name, native.signature, arguments.data());
            env->DeleteLocalRef(receiver);
        }
        if ((letters.result == 'L' || letters.result == '[') && result.value.l) env->DeleteLocalRef(result.value.l);
        return result.thrown;
    }

    // Every int field named like a handle, so that the native reads a gone or stale object.
    void setHandleFields(jobject receiver, jint value)
    {
        jclass cls = env->GetObjectClass(receiver);
        for (const char* field : {"handle", "listHandle"}) {
            jfieldID id = env->GetFieldID(cls, field, "I");
            if (id)
                env->SetIntField(receiver, id, value);
            else
                env->ExceptionClear();
        }
        env->DeleteLocalRef(cls);
    }
};

TEST_P(NativeRobustnessTest, EveryNativeSurvivesNullZeroNegativeAndStaleArguments)
{
    const RegisteredClass& registered = GetParam();
    const int outstandingDictionaries = qmhost::artwork().outstandingDictionaryReferences();
    const int outstandingText = qmhost::textEngine().outstandingReferences();
    const int liveArtSets = qmhost::liveArtSets();
    const int liveStrings = qmhost::liveUnicodeStrings();
    jclass cls = findCoreClass(env, registered.className);
    ASSERT_NE(cls, nullptr);
    const NativeTable table = registered.natives();
    int called = 0;
    for (int i = 0; i < table.count; ++i) {
        const JNINativeMethod& native = table.methods[i];
        const std::string name = std::string(registered.className) + "." + native.name;
        if (kSkipped.count(name)) continue;
        for (const ArgumentRound& round : kRounds) {
            const std::string call = name + native.signature + " with " + round.name + " arguments";
            std::printf("calling %s\n", call.c_str());
            std::fflush(stdout);
            SCOPED_TRACE(call);
            const PendingJavaException raised = callWith(cls, native, round);
            EXPECT_TRUE(raisedOnPurpose(raised)) << raised.className << ": " << raised.message;
        }
        ++called;
    }
    env->DeleteLocalRef(cls);
    EXPECT_GT(called, 0) << "every native of the class is skipped";
    EXPECT_EQ(qmhost::artwork().outstandingDictionaryReferences(), outstandingDictionaries);
    EXPECT_EQ(qmhost::textEngine().outstandingReferences(), outstandingText);
    EXPECT_EQ(qmhost::liveArtSets(), liveArtSets);
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings);
}

INSTANTIATE_TEST_SUITE_P(RegisteredClasses, NativeRobustnessTest, ::testing::ValuesIn(classesWithNatives()),
                         [](const ::testing::TestParamInfo<RegisteredClass>& info) { return std::string(info.param.id); });

}  // namespace
