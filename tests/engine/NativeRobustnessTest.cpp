// Every registered native, called with null, zero, negative and stale-handle arguments on wrappers
// whose host objects are gone or never were: each returns or raises a Java exception, none crashes,
// and the host's counted objects are all given back afterwards. Classes join by being registered.
#include <set>
#include <string>
#include <vector>

#include "engine/NativeClasses.h"
#include "host/ArtSetSuites.h"
#include "host/ArtworkModel.h"
#include "host/TextModel.h"
#include "host/UnicodeStringSuite.h"
#include "tests/support/EngineFixture.h"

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

// A handle no host object has: ids start far below it and are never reused.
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

// The parameter types of a JNI signature, one character each ('L' for any object, '[' for arrays),
// and the return type.
bool parseSignature(const std::string& signature, std::string* parameters, char* result)
{
    size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        char type = signature[at];
        while (signature[at] == '[') ++at;
        if (signature[at] == 'L') at = signature.find(';', at);
        if (at == std::string::npos) return false;
        parameters->push_back(type == '[' ? '[' : signature[at] == ';' ? 'L' : type);
        ++at;
    }
    if (at + 1 >= signature.size()) return false;
    *result = signature[at + 1];
    return true;
}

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

class NativeRobustnessTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
    }

    // Calls one native with the round's arguments; false when it could not be looked up.
    bool callNative(jclass cls, const JNINativeMethod& native, const ArgumentRound& round)
    {
        std::string parameters;
        char result = 'V';
        if (!parseSignature(native.signature, &parameters, &result)) return false;
        std::vector<jvalue> arguments;
        for (char type : parameters) arguments.push_back(argumentFor(type, round));
        jmethodID method = env->GetStaticMethodID(cls, native.name, native.signature);
        bool isStatic = method != nullptr;
        if (!isStatic) {
            env->ExceptionClear();
            method = env->GetMethodID(cls, native.name, native.signature);
        }
        if (!method) {
            env->ExceptionClear();
            return false;
        }
        jobject receiver = nullptr;
        if (!isStatic) {
            receiver = env->AllocObject(cls);
            if (!receiver) {
                env->ExceptionClear();
                return true;  // an abstract class: nothing to call the native on
            }
            setHandleFields(receiver, round.receiverHandle);
        }
        invoke(cls, receiver, method, result, isStatic, arguments.data());
        env->ExceptionClear();
        if (receiver) env->DeleteLocalRef(receiver);
        return true;
    }

    // Every int field named like a handle, so that the native reads a gone or stale object.
    void setHandleFields(jobject receiver, jint value)
    {
        for (const char* field : {"handle", "listHandle"}) {
            jclass cls = env->GetObjectClass(receiver);
            jfieldID id = env->GetFieldID(cls, field, "I");
            if (id)
                env->SetIntField(receiver, id, value);
            else
                env->ExceptionClear();
            env->DeleteLocalRef(cls);
        }
    }

    void invoke(jclass cls, jobject receiver, jmethodID method, char result, bool isStatic, const jvalue* arguments)
    {
#define QM_INVOKE(Type)                                                 \
    if (isStatic)                                                       \
        env->CallStatic##Type##MethodA(cls, method, arguments);         \
    else                                                                \
        env->Call##Type##MethodA(receiver, method, arguments);
        switch (result) {
        case 'V': QM_INVOKE(Void) break;
        case 'Z': QM_INVOKE(Boolean) break;
        case 'B': QM_INVOKE(Byte) break;
        case 'C': QM_INVOKE(Char) break;
        case 'S': QM_INVOKE(Short) break;
        case 'I': QM_INVOKE(Int) break;
        case 'J': QM_INVOKE(Long) break;
        case 'F': QM_INVOKE(Float) break;
        case 'D': QM_INVOKE(Double) break;
        default: {
            jobject object = isStatic ? env->CallStaticObjectMethodA(cls, method, arguments)
                                      : env->CallObjectMethodA(receiver, method, arguments);
            if (object) env->DeleteLocalRef(object);
        }
        }
#undef QM_INVOKE
    }
};

TEST_F(NativeRobustnessTest, EveryRegisteredNativeSurvivesNullZeroNegativeAndStaleArguments)
{
    int outstandingDictionaries = qmhost::artwork().outstandingDictionaryReferences();
    int outstandingText = qmhost::textEngine().outstandingReferences();
    int liveArtSets = qmhost::liveArtSets();
    int liveStrings = qmhost::liveUnicodeStrings();
    int called = 0;
#define QM_CALL_CLASS(id, className, natives)                                                       \
    {                                                                                               \
        NativeTable table = id##_natives();                                                         \
        jclass cls = table.count ? findCoreClass(env, className) : nullptr;                         \
        for (int i = 0; i < table.count; ++i) {                                                     \
            std::string name = std::string(className) + "." + table.methods[i].name;                \
            if (kSkipped.count(name)) continue;                                                     \
            for (const ArgumentRound& round : kRounds) {                                            \
                SCOPED_TRACE(name + " " + table.methods[i].signature + " with " + round.name);      \
                EXPECT_TRUE(callNative(cls, table.methods[i], round)) << "not found in Java";       \
                EXPECT_FALSE(env->ExceptionCheck());                                                \
            }                                                                                       \
            ++called;                                                                               \
        }                                                                                           \
        if (cls) env->DeleteLocalRef(cls);                                                          \
    }
    QM_NATIVE_CLASSES(QM_CALL_CLASS)
#undef QM_CALL_CLASS
    EXPECT_GT(called, 0);
    EXPECT_EQ(qmhost::artwork().outstandingDictionaryReferences(), outstandingDictionaries);
    EXPECT_EQ(qmhost::textEngine().outstandingReferences(), outstandingText);
    EXPECT_EQ(qmhost::liveArtSets(), liveArtSets);
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings);
}

}  // namespace
