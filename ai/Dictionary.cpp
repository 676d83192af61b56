// Natives of com.quillmorph.ai.Dictionary: a Map-like view of a host dictionary, with Java values
// in and out. The engine's reserved keys are invisible here.
#include <memory>
#include <string>

#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/JniCalls.h"
#include "engine/NativeShapes.h"
#include "engine/StyleConversions.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

bool isReservedKey(AIDictKey key) { return key == gEngine->artHandleKey || key == gEngine->docReflowSuspendedKey; }

// Whether the text holds a NUL character: the host's keys are C texts, which would end there.
bool holdsNul(JNIEnv* env, jstring text)
{
    if (!text) return false;
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(&units[0]));
    QuillmorphEngine::throwPendingException(env);
    return units.find(u'\0') != std::u16string::npos;
}

// The host key named by the key object's toString(); 0 for a reserved key. A null key would reach
// Java as a null receiver, so it fails here with a message of its own. A key holding a NUL would
// name the entry of its text before the NUL ("a\0b" would be "a"), so it is refused before the host
// is asked.
AIDictKey toHostKey(JNIEnv* env, jobject key)
{
    if (!key) throw new StringException("The dictionary key is null.");
    auto text = static_cast<jstring>(gEngine->callObjectMethod(env, key, gEngine->midObjectToString));
    if (holdsNul(env, text)) {
        env->DeleteLocalRef(text);
        throw new StringException("The dictionary key holds a NUL character, which no host key can hold.");
    }
    std::unique_ptr<char[]> narrow(fromJavaString(env, text));
    env->DeleteLocalRef(text);
    AIDictKey hostKey = narrow ? sAIDictionary->Key(narrow.get()) : nullptr;
    return isReservedKey(hostKey) ? nullptr : hostKey;
}

// The visible entries: either reserved key takes one away (each belongs to its own kind of
// dictionary, so at most one is ever there).
jint getDictionarySize(AIDictionaryRef dictionary)
{
    int32_t count = 0;
    if (sAIDictionary->Size(dictionary, &count)) return 0;
    bool reserved = sAIDictionary->IsKnown(dictionary, gEngine->artHandleKey) ||
                    sAIDictionary->IsKnown(dictionary, gEngine->docReflowSuspendedKey);
    return reserved ? count - 1 : count;
}

// Art under the key: its wrapper learns that the dictionary holds it.
jobject toJavaHeldItem(JNIEnv* env, AIArtHandle art, AIDocumentHandle document, AIDictionaryRef dictionary,
                       AIDictKey key)
{
    jobject item = getIfWrapped(env, art);
    if (!item) item = wrapArtHandle(env, art, document, false);
    if (item) setItemDictionary(env, item, dictionary, key);
    return item;
}

// The entry through the suite's conversion, then to Java. A conversion that succeeds takes the
// entry over; false when it failed, and the entry is still the caller's.
template <class Value, class ToJava>
bool convertEntry(AIEntryRef entry, ASErr (*AIEntrySuite::*conversion)(AIEntryRef, Value*), ToJava toJava,
                  jobject* value)
{
    Value converted{};
    if ((sAIEntry->*conversion)(entry, &converted)) return false;
    *value = toJava(converted);
    return true;
}

// The entry as the Java value its type gives; false when the conversion failed or the type has no
// Java value.
bool readEntry(JNIEnv* env, AIEntryRef entry, AIDictionaryRef dictionary, AIDocumentHandle document, AIDictKey key,
               jobject* value)
{
    AIEntryType type = 0;
    if (sAIEntry->GetType(entry, &type)) return false;
    switch (type) {
    case kIntegerEntryType:
        return convertEntry(entry, &AIEntrySuite::ToInteger, [&](int32_t v) { return toJavaInteger(env, v); }, value);
    case kBooleanEntryType:
        return convertEntry(entry, &AIEntrySuite::ToBoolean, [&](ASBoolean v) { return toJavaBoolean(env, v != 0); },
                            value);
    case kRealEntryType:
        return convertEntry(entry, &AIEntrySuite::ToReal, [&](float v) { return toJavaFloat(env, v); }, value);
    case kStringEntryType:
        return convertEntry(entry, &AIEntrySuite::ToString,
                            [&](const char* v) { return static_cast<jobject>(toJavaString(env, v)); }, value);
    case kDictEntryType:
        return convertEntry(entry, &AIEntrySuite::ToArt,
                            [&](AIArtHandle art) { return toJavaHeldItem(env, art, document, dictionary, key); },
                            value) ||
               convertEntry(entry, &AIEntrySuite::ToDict,
                            [&](AIDictionaryRef held) { return wrapDictionaryHandle(env, held, document); }, value);
    case kPointEntryType:
        return convertEntry(entry, &AIEntrySuite::ToRealPoint, [&](const RealPoint& v) { return toJavaPoint(env, v); },
                            value);
    case kMatrixEntryType:
        return convertEntry(entry, &AIEntrySuite::ToRealMatrix,
                            [&](const RealMatrix& v) { return toJavaMatrix(env, v); }, value);
    case kFillStyleEntryType:
        return convertEntry(entry, &AIEntrySuite::ToFillStyle,
                            [&](const HostFillStyle& v) { return toJavaFillStyle(env, v); }, value);
    case kStrokeStyleEntryType:
        return convertEntry(entry, &AIEntrySuite::ToStrokeStyle,
                            [&](const HostStrokeStyle& v) { return toJavaStrokeStyle(env, v); }, value);
    default:
        return false;
    }
}

// Entries made of Java values, one maker per class, in the order the classes are tested. Each
// converts the value before it makes the entry, so that no entry is left behind when a conversion
// fails.
template <class Value>
AIEntryRef madeEntry(ASErr (*AIEntrySuite::*make)(Value, AIEntryRef*), Value value)
{
    AIEntryRef entry = nullptr;
    (sAIEntry->*make)(value, &entry);
    return entry;
}

AIEntryRef integerEntry(JNIEnv* env, jobject value)
{
    return madeEntry(&AIEntrySuite::FromInteger, fromJavaInteger(env, value));
}

AIEntryRef booleanEntry(JNIEnv* env, jobject value)
{
    return madeEntry(&AIEntrySuite::FromBoolean, static_cast<ASBoolean>(fromJavaBoolean(env, value)));
}

AIEntryRef floatEntry(JNIEnv* env, jobject value) { return madeEntry(&AIEntrySuite::FromReal, fromJavaFloat(env, value)); }

AIEntryRef doubleEntry(JNIEnv* env, jobject value)
{
    return madeEntry(&AIEntrySuite::FromReal, static_cast<float>(fromJavaDouble(env, value)));
}

AIEntryRef stringEntry(JNIEnv* env, jobject value)
{
    std::unique_ptr<char[]> text(fromJavaString(env, static_cast<jstring>(value)));
    return madeEntry(&AIEntrySuite::FromString, static_cast<const char*>(text.get()));
}

AIEntryRef dictionaryEntry(JNIEnv* env, jobject value)
{
    return madeEntry(&AIEntrySuite::FromDict, getDictionaryHandle(env, value));
}

AIEntryRef pointEntry(JNIEnv* env, jobject value)
{
    RealPoint point = {0, 0};
    return madeEntry(&AIEntrySuite::FromRealPoint, static_cast<const RealPoint*>(fromJavaPoint(env, value, &point)));
}

AIEntryRef matrixEntry(JNIEnv* env, jobject value)
{
    RealMatrix matrix = {1, 0, 0, 1, 0, 0};
    return madeEntry(&AIEntrySuite::FromRealMatrix,
                     static_cast<const RealMatrix*>(fromJavaMatrix(env, value, &matrix)));
}

AIEntryRef fillStyleEntry(JNIEnv* env, jobject value)
{
    HostFillStyle style = {};
    return madeEntry(&AIEntrySuite::FromFillStyle,
                     static_cast<const HostFillStyle*>(fromJavaFillStyle(env, value, &style)));
}

AIEntryRef strokeStyleEntry(JNIEnv* env, jobject value)
{
    HostStrokeStyle style = {};
    return madeEntry(&AIEntrySuite::FromStrokeStyle,
                     static_cast<const HostStrokeStyle*>(fromJavaStrokeStyle(env, value, &style)));
}

struct EntryMaker {
    jclass JavaBindings::*javaClass;
    AIEntryRef (*make)(JNIEnv* env, jobject value);
};

const EntryMaker kEntryMakers[] = {
    {&JavaBindings::clsInteger, integerEntry},       {&JavaBindings::clsBoolean, booleanEntry},
    {&JavaBindings::clsFloat, floatEntry},           {&JavaBindings::clsDouble, doubleEntry},
    {&JavaBindings::clsString, stringEntry},         {&JavaBindings::clsDictionary, dictionaryEntry},
    {&JavaBindings::clsPoint, pointEntry},           {&JavaBindings::clsUiPoint, pointEntry},
    {&JavaBindings::clsMatrix, matrixEntry},         {&JavaBindings::clsFillStyle, fillStyleEntry},
    {&JavaBindings::clsStrokeStyle, strokeStyleEntry},
};

// A new entry of the value, or 0 for a value of no class that makes one.
AIEntryRef toHostEntry(JNIEnv* env, jobject value)
{
    for (const EntryMaker& maker : kEntryMakers)
        if (env->IsInstanceOf(value, gEngine->*maker.javaClass)) return maker.make(env, value);
    return nullptr;
}

// The item's art leaves the artwork for the entry; the item then knows where it lives.
bool putItem(JNIEnv* env, AIDictionaryRef dictionary, AIDictKey key, jobject item)
{
    AIArtHandle art = getArtHandle(env, item, Activation::None);
    if (sAIDictionary->MoveArtToEntry(dictionary, key, art)) return false;
    setItemDictionary(env, item, dictionary, key);
    return true;
}

// Gives the iterator back on every way out.
class IteratorHold {
public:
    explicit IteratorHold(AIDictionaryIterator iterator) : iterator_(iterator) {}
    ~IteratorHold() { sAIDictionaryIterator->Release(iterator_); }
    IteratorHold(const IteratorHold&) = delete;
    IteratorHold& operator=(const IteratorHold&) = delete;

private:
    AIDictionaryIterator iterator_;
};

jobject Java_com_quillmorph_ai_Dictionary_nativeGet(JNIEnv* env, jclass, jint dictionary, jint document,
                                                     jobject key)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        AIDictKey hostKey = toHostKey(env, key);
        AIDictionaryRef host = fromJavaHandle<AIDictionaryRef>(dictionary);
        AIEntryRef entry = nullptr;
        if (!hostKey || sAIDictionary->Get(host, hostKey, &entry)) return nullptr;
        jobject value = nullptr;
        if (!readEntry(env, entry, host, fromJavaHandle<AIDocumentHandle>(document), hostKey, &value)) {
            sAIEntry->Release(entry);
            return nullptr;
        }
        return value;
    });
}

jboolean Java_com_quillmorph_ai_Dictionary_nativePut(JNIEnv* env, jclass, jint dictionary, jstring key,
                                                      jobject value)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        AIDictKey hostKey = toHostKey(env, key);
        AIDictionaryRef host = fromJavaHandle<AIDictionaryRef>(dictionary);
        if (!hostKey) return false;
        if (!value) {
            // The key stays, with an empty entry that reads back as null.
            sAIDictionary->SetBinaryEntry(host, hostKey, nullptr, 0);
            return false;
        }
        if (env->IsInstanceOf(value, gEngine->clsItem)) return putItem(env, host, hostKey, value);
        AIEntryRef entry = toHostEntry(env, value);
        if (!entry) return false;
        bool stored = sAIDictionary->Set(host, hostKey, entry) == kNoErr;
        sAIEntry->Release(entry);
        return stored;
    });
}

jboolean Java_com_quillmorph_ai_Dictionary_nativeRemove(JNIEnv* env, jclass, jint dictionary, jobject key)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        AIDictKey hostKey = toHostKey(env, key);
        return hostKey && sAIDictionary->DeleteEntry(fromJavaHandle<AIDictionaryRef>(dictionary), hostKey) == kNoErr;
    });
}

jboolean Java_com_quillmorph_ai_Dictionary_containsKey(JNIEnv* env, jobject self, jobject key)
{
    return queryWrapped(env, self, getDictionaryHandle, kNeutral<jboolean>, [&](AIDictionaryRef dictionary) {
        AIDictKey hostKey = toHostKey(env, key);
        return hostKey && sAIDictionary->IsKnown(dictionary, hostKey);
    });
}

jint Java_com_quillmorph_ai_Dictionary_size(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDictionaryHandle, kNeutral<jint>, getDictionarySize);
}

jobjectArray Java_com_quillmorph_ai_Dictionary_keys(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDictionaryHandle, kNeutral<jobjectArray>, [&](AIDictionaryRef dictionary) {
        AIDictionaryIterator iterator = nullptr;
        if (sAIDictionary->Begin(dictionary, &iterator)) return kNeutral<jobjectArray>;
        IteratorHold hold(iterator);
        jsize length = getDictionarySize(dictionary);
        jobjectArray keys = env->NewObjectArray(length, gEngine->clsString, nullptr);
        QuillmorphEngine::throwPendingException(env);
        // A count the host misreports never writes past the array.
        for (jsize index = 0; !sAIDictionaryIterator->AtEnd(iterator) && index < length;
             sAIDictionaryIterator->Next(iterator)) {
            AIDictKey key = sAIDictionaryIterator->GetKey(iterator);
            if (!key || isReservedKey(key)) continue;
            storeInJavaArray(env, keys, index++, toJavaString(env, sAIDictionary->GetKeyString(key)));
        }
        return keys;
    });
}

void Java_com_quillmorph_ai_Dictionary_nativeRelease(JNIEnv* env, jclass, jint dictionary)
{
    guardNative(env, [&] { sAIDictionary->Release(fromJavaHandle<AIDictionaryRef>(dictionary)); });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeGet", "(IILjava/lang/Object;)Ljava/lang/Object;", Java_com_quillmorph_ai_Dictionary_nativeGet),
    QM_NATIVE("nativePut", "(ILjava/lang/String;Ljava/lang/Object;)Z", Java_com_quillmorph_ai_Dictionary_nativePut),
    QM_NATIVE("nativeRemove", "(ILjava/lang/Object;)Z", Java_com_quillmorph_ai_Dictionary_nativeRemove),
    QM_NATIVE("containsKey", "(Ljava/lang/Object;)Z", Java_com_quillmorph_ai_Dictionary_containsKey),
    QM_NATIVE("size", "()I", Java_com_quillmorph_ai_Dictionary_size),
    QM_NATIVE("keys", "()[Ljava/lang/String;", Java_com_quillmorph_ai_Dictionary_keys),
    QM_NATIVE("nativeRelease", "(I)V", Java_com_quillmorph_ai_Dictionary_nativeRelease),
};

}  // namespace

NativeTable ai_Dictionary_natives() { return QM_NATIVE_TABLE(kMethods); }
