// The shapes every native takes, written once: a query of the host object behind a wrapper, a
// change of it, a query or change in a document Java hands over as a handle, an accessor pair
// generated from a table row, and arrays in and out. Each runs its whole body inside guardNative,
// reads the wrapper through the handle reader it is given, with the activation the native states,
// and gives the neutral result on every failure.
#pragma once

#include <jni.h>

#include <type_traits>
#include <vector>

#include "engine/ArrayAccess.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/JniCalls.h"
#include "engine/NativeGuard.h"
#include "engine/QuillmorphEngine.h"
#include "sdk/ASTypes.h"

// The result a native gives when it fails: zero of its type (false, 0, null). A native whose
// neutral result is another value names it as a constant of its own.
template <class Result>
constexpr Result kNeutral = Result{};

// Reads the host handle of a wrapper that lives in a document, making the document current first
// when told to (getArtHandle, getLayerHandle, getDocumentHandle, ...).
template <class Handle>
using HandleReader = Handle (*)(JNIEnv*, jobject, Activation);
// Reads the host handle of a wrapper that belongs to no document (getDictionaryHandle,
// getCharacterStyleHandle, ...).
template <class Handle>
using DocumentlessReader = Handle (*)(JNIEnv*, jobject);

// A query: the wrapper's handle read, the host asked, its answer converted to the result.
template <class Result, class Handle, class Query>
Result queryWrapped(JNIEnv* env, jobject wrapper, HandleReader<Handle> read, Activation activation, Result neutral,
                    Query query)
{
    return guardNative(env, neutral, [&] { return static_cast<Result>(query(read(env, wrapper, activation))); });
}

template <class Result, class Handle, class Query>
Result queryWrapped(JNIEnv* env, jobject wrapper, DocumentlessReader<Handle> read, Result neutral, Query query)
{
    return guardNative(env, neutral, [&] { return static_cast<Result>(query(read(env, wrapper))); });
}

// A change: the wrapper's handle read, the host told; what the host answers is the change's to test.
template <class Handle, class Change>
void changeWrapped(JNIEnv* env, jobject wrapper, HandleReader<Handle> read, Activation activation, Change change)
{
    guardNative(env, [&] { change(read(env, wrapper, activation)); });
}

template <class Handle, class Change>
void changeWrapped(JNIEnv* env, jobject wrapper, DocumentlessReader<Handle> read, Change change)
{
    guardNative(env, [&] { change(read(env, wrapper)); });
}

// A query and a change of a class that Java hands its document as a handle (the lists of a
// document, a path's segments): the document made current (0: the pending creation document, else
// the active one), then the host asked or told.
template <class Result, class Query>
Result queryInDocument(JNIEnv* env, jint document, Result neutral, Query query)
{
    return guardNative(env, neutral, [&] {
        AIDocumentHandle handle = fromJavaHandle<AIDocumentHandle>(document);
        activateDocument(handle);
        return static_cast<Result>(query(handle));
    });
}

template <class Change>
void changeInDocument(JNIEnv* env, jint document, Change change)
{
    guardNative(env, [&] {
        AIDocumentHandle handle = fromJavaHandle<AIDocumentHandle>(document);
        activateDocument(handle);
        change(handle);
    });
}

// A query of a creator that names no document (Gradient, Pattern, Swatch, Symbol): it works in the
// pending creation document, else the active one.
template <class Result, class Query>
Result queryInCreationDocument(JNIEnv* env, Result neutral, Query query)
{
    constexpr jint kCreationDocument = 0;
    return queryInDocument(env, kCreationDocument, neutral, query);
}

// A query of a document Java hands over as a handle that the native does not make current: the host
// is given the document as it is.
template <class Result, class Query>
Result queryOfDocument(JNIEnv* env, jint document, Result neutral, Query query)
{
    return guardNative(env, neutral,
                       [&] { return static_cast<Result>(query(fromJavaHandle<AIDocumentHandle>(document))); });
}

// Accessor families: a family of natives that read and write one host value each, through a getter
// and a setter of one suite, is a table of rows over one function. The family says what every row
// shares and makes the rows; a row says what differs; rowGetter<row> and rowSetter<row> are the
// natives:
//     constexpr AccessorFamily<AILayerSuite, AILayerHandle> kLayerFlags = {&sAILayer, getLayerHandle,
//                                                                          Activation::None, Activation::Activate};
//     constexpr auto kVisible = kLayerFlags.row(&AILayerSuite::GetLayerVisible, &AILayerSuite::SetLayerVisible);
//     QM_NATIVE("isVisible", "()Z", rowGetter<kVisible>),

// Whether Java's value is the host's or, for a flag Java names for the opposite of the host's
// (locked against editable), its negation.
enum class Sense {
    Same,
    Opposite,
};

// A host getter that reports an error and answers through an out value; the native gives the
// neutral result when the host fails.
template <class Suite, class Handle, class Value>
using ReportingGetter = ASErr (*Suite::*)(Handle, Value*);
// A host getter that answers with the value itself.
template <class Suite, class Handle, class Value>
using AnsweringGetter = Value (*Suite::*)(Handle);
// A host setter; its answer is not tested.
template <class Suite, class Handle, class Value>
using HostSetter = ASErr (*Suite::*)(Handle, Value);

template <class Suite, class Handle>
struct AccessorFamily;

// One row: the host's getter and setter of the value and its sense. Value is the host's type, which
// is the JNI type of the natives (ASBoolean is jboolean, int32_t jint, ASReal jfloat).
template <class Suite, class Handle, class Value, class Getter>
struct AccessorRow {
    using JavaValue = Value;
    static_assert(std::is_arithmetic<Value>::value, "an accessor row carries a primitive JNI value");
    static_assert(std::is_same<Getter, ReportingGetter<Suite, Handle, Value>>::value ||
                      std::is_same<Getter, AnsweringGetter<Suite, Handle, Value>>::value,
                  "a row's getter reads the value its setter writes");

    const AccessorFamily<Suite, Handle>& family;
    Getter get;
    HostSetter<Suite, Handle, Value> set;
    Sense sense;
};

// What the rows of a family share: the suite (acquired at run time, so the family holds where its
// pointer lives), the reader of the wrapper's handle, and the activation of the getter and of the
// setter.
template <class Suite, class Handle>
struct AccessorFamily {
    const Suite* const* suite;
    HandleReader<Handle> read;
    Activation getterActivation;
    Activation setterActivation;

    // A row of this family; the value's type is the setter's.
    template <class Getter, class Value>
    constexpr AccessorRow<Suite, Handle, Value, Getter> row(Getter get, HostSetter<Suite, Handle, Value> set,
                                                            Sense sense = Sense::Same) const
    {
        return {*this, get, set, sense};
    }
};

// Entry families: a family of natives that read and write one entry each of a container the host
// hands out for the wrapper's object (a tracing's options dictionary), each entry under a key made
// from its row's text, is a table of rows over one function too. The family says how the container
// is taken (with one count, null when the host gives none) and given back, and which Java method of
// the wrapper learns of every write; a row says the key and the entry's getter and setter. What the
// host answers is not looked at: an entry it does not deliver reads as the neutral value, and
// without a container nothing is read or written, but the write is still made known to Java:
//     constexpr EntryFamily<AIDictionarySuite, AIArtHandle, AIDictionaryRef, AIDictKey> kOptions = {
//         &sAIDictionary, getArtHandle, Activation::None, Activation::None, getTracingOptions,
//         &AIDictionarySuite::Release, &AIDictionarySuite::Key, &JavaBindings::midTracingMarkDirty};
//     constexpr auto kFills = kOptions.row(&AIDictionarySuite::GetBooleanEntry,
//                                          &AIDictionarySuite::SetBooleanEntry, "adobe/tracing/tracing/fills");
//     QM_NATIVE("getFills", "()Z", rowGetter<kFills>),

template <class Suite, class Container, class Key, class Value>
using EntryGetter = ASErr (*Suite::*)(Container, Key, Value*);
template <class Suite, class Container, class Key, class Value>
using EntrySetter = ASErr (*Suite::*)(Container, Key, Value);

template <class Suite, class Handle, class Container, class Key>
struct EntryFamily;

// One row: the entry's key text and its getter and setter. Value is the host's type, which is the
// JNI type of the natives, as in an accessor row.
template <class Suite, class Handle, class Container, class Key, class Value>
struct EntryRow {
    using JavaValue = Value;
    static_assert(std::is_arithmetic<Value>::value, "an entry row carries a primitive JNI value");

    const EntryFamily<Suite, Handle, Container, Key>& family;
    EntryGetter<Suite, Container, Key, Value> get;
    EntrySetter<Suite, Container, Key, Value> set;
    const char* key;
};

// What the rows of a family share: the entries' suite (where its pointer lives), which also makes
// keys and gives containers back; the reader of the wrapper's handle and the activation of the
// getter and of the setter; the query that takes the container of the wrapper's object; and the
// Java method (no arguments, called through the throwing form) that every write is made known to,
// or null for none.
template <class Suite, class Handle, class Container, class Key>
struct EntryFamily {
    const Suite* const* suite;
    HandleReader<Handle> read;
    Activation getterActivation;
    Activation setterActivation;
    Container (*take)(Handle);
    ASErr (*Suite::*release)(Container);
    Key (*Suite::*key)(const char*);
    jmethodID JavaBindings::*afterWrite;

    template <class Value>
    constexpr EntryRow<Suite, Handle, Container, Key, Value> row(EntryGetter<Suite, Container, Key, Value> get,
                                                                 EntrySetter<Suite, Container, Key, Value> set,
                                                                 const char* keyText) const
    {
        return {*this, get, set, keyText};
    }
};

namespace native_shapes {

// A flag crosses as 0 or 1 whatever the other side used for true; only a flag has an opposite.
template <class Value>
Value withSense(Value value, Sense sense)
{
    if constexpr (std::is_same<Value, jboolean>::value) {
        bool set = value != 0;
        return static_cast<jboolean>(sense == Sense::Opposite ? !set : set);
    } else {
        return value;
    }
}

template <class Suite, class Handle, class Value>
bool askHost(const Suite* suite, ReportingGetter<Suite, Handle, Value> get, Handle handle, Value* value)
{
    return (suite->*get)(handle, value) == kNoErr;
}

template <class Suite, class Handle, class Value>
bool askHost(const Suite* suite, AnsweringGetter<Suite, Handle, Value> get, Handle handle, Value* value)
{
    *value = (suite->*get)(handle);
    return true;
}

template <class Suite, class Handle, class Value, class Getter>
Value readAccessor(JNIEnv* env, jobject wrapper, const AccessorRow<Suite, Handle, Value, Getter>& row)
{
    const AccessorFamily<Suite, Handle>& family = row.family;
    return queryWrapped(env, wrapper, family.read, family.getterActivation, kNeutral<Value>, [&](Handle handle) {
        Value value{};
        if (!askHost(*family.suite, row.get, handle, &value)) return kNeutral<Value>;
        return withSense(value, row.sense);
    });
}

template <class Suite, class Handle, class Value, class Getter>
void writeAccessor(JNIEnv* env, jobject wrapper, const AccessorRow<Suite, Handle, Value, Getter>& row, Value value)
{
    const AccessorFamily<Suite, Handle>& family = row.family;
    changeWrapped(env, wrapper, family.read, family.setterActivation,
                  [&](Handle handle) { ((*family.suite)->*row.set)(handle, withSense(value, row.sense)); });
}

// Works on the container of the handle's object when the host gives one, and gives its count back.
template <class Suite, class Handle, class Container, class Key, class Use>
void withEntryContainer(const EntryFamily<Suite, Handle, Container, Key>& family, Handle handle, Use use)
{
    Container container = family.take(handle);
    if (!container) return;
    use(container);
    ((*family.suite)->*family.release)(container);
}

template <class Suite, class Handle, class Container, class Key, class Value>
Value readAccessor(JNIEnv* env, jobject wrapper, const EntryRow<Suite, Handle, Container, Key, Value>& row)
{
    const EntryFamily<Suite, Handle, Container, Key>& family = row.family;
    return queryWrapped(env, wrapper, family.read, family.getterActivation, kNeutral<Value>, [&](Handle handle) {
        Value value = kNeutral<Value>;
        withEntryContainer(family, handle, [&](Container container) {
            ((*family.suite)->*row.get)(container, ((*family.suite)->*family.key)(row.key), &value);
        });
        return value;
    });
}

template <class Suite, class Handle, class Container, class Key, class Value>
void writeAccessor(JNIEnv* env, jobject wrapper, const EntryRow<Suite, Handle, Container, Key, Value>& row,
                   Value value)
{
    const EntryFamily<Suite, Handle, Container, Key>& family = row.family;
    changeWrapped(env, wrapper, family.read, family.setterActivation, [&](Handle handle) {
        withEntryContainer(family, handle, [&](Container container) {
            ((*family.suite)->*row.set)(container, ((*family.suite)->*family.key)(row.key), value);
        });
        if (family.afterWrite) gEngine->callVoidMethod(env, wrapper, gEngine->*family.afterWrite);
    });
}

template <const auto& row>
using RowValue = typename std::decay_t<decltype(row)>::JavaValue;

}  // namespace native_shapes

// The natives of a row, real functions with the exact JNI types of a getter "()Z" and a setter "(Z)V"
// (or I, F for the row's value), for the registration table: QM_NATIVE("isVisible", "()Z",
// rowGetter<kVisible>).
template <const auto& row>
native_shapes::RowValue<row> rowGetter(JNIEnv* env, jobject wrapper)
{
    return native_shapes::readAccessor(env, wrapper, row);
}

template <const auto& row>
void rowSetter(JNIEnv* env, jobject wrapper, native_shapes::RowValue<row> value)
{
    native_shapes::writeAccessor(env, wrapper, row, value);
}

// Arrays between Java and the system, for the element types of Java's primitive arrays. Every
// transfer of `count` elements from the start of an array is refused, before the array is touched,
// as requireArrayElements refuses it: a null array, a negative count, or more elements than the
// array holds.

// The Java array type of each primitive element type, and the JNI calls that make, read and write
// such an array.
template <class Element>
struct JavaArray;

#define QM_JAVA_ARRAY(ElementType, ArrayType, Name)                                          \
    template <>                                                                              \
    struct JavaArray<ElementType> {                                                          \
        using Type = ArrayType;                                                              \
        static ArrayType make(JNIEnv* env, jsize length) { return env->New##Name##Array(length); } \
        static void read(JNIEnv* env, ArrayType array, jsize count, ElementType* elements)   \
        {                                                                                    \
            env->Get##Name##ArrayRegion(array, 0, count, elements);                          \
        }                                                                                    \
        static void write(JNIEnv* env, ArrayType array, jsize count, const ElementType* elements) \
        {                                                                                    \
            env->Set##Name##ArrayRegion(array, 0, count, elements);                          \
        }                                                                                    \
    };
QM_JAVA_ARRAY(jboolean, jbooleanArray, Boolean)
QM_JAVA_ARRAY(jbyte, jbyteArray, Byte)
QM_JAVA_ARRAY(jchar, jcharArray, Char)
QM_JAVA_ARRAY(jshort, jshortArray, Short)
QM_JAVA_ARRAY(jint, jintArray, Int)
QM_JAVA_ARRAY(jlong, jlongArray, Long)
QM_JAVA_ARRAY(jfloat, jfloatArray, Float)
QM_JAVA_ARRAY(jdouble, jdoubleArray, Double)
#undef QM_JAVA_ARRAY

// An array in: the first `count` elements into the caller's buffer.
template <class Element>
void copyFromJavaArray(JNIEnv* env, typename JavaArray<Element>::Type array, Element* elements, jsize count)
{
    requireArrayElements(env, array, count);
    if (count) JavaArray<Element>::read(env, array, count, elements);
    QuillmorphEngine::throwPendingException(env);
}

// An array in: the first `count` elements as a vector of their own, which is made only once the
// transfer fits.
template <class Element>
std::vector<Element> fromJavaArray(JNIEnv* env, typename JavaArray<Element>::Type array, jsize count)
{
    requireArrayElements(env, array, count);
    std::vector<Element> elements(static_cast<size_t>(count));
    copyFromJavaArray(env, array, elements.data(), count);
    return elements;
}

// An array out: the elements written over the first `count` of the caller's Java array.
template <class Element>
void copyToJavaArray(JNIEnv* env, typename JavaArray<Element>::Type array, const Element* elements, jsize count)
{
    requireArrayElements(env, array, count);
    if (count) JavaArray<Element>::write(env, array, count, elements);
    QuillmorphEngine::throwPendingException(env);
}

// An array out: a new Java array of the elements, a local reference for the caller.
template <class Element>
typename JavaArray<Element>::Type toJavaArray(JNIEnv* env, const Element* elements, jsize count)
{
    typename JavaArray<Element>::Type array = JavaArray<Element>::make(env, count);
    QuillmorphEngine::throwPendingException(env);
    if (count) JavaArray<Element>::write(env, array, count, elements);
    return array;
}

// Lists of host objects: a new java.util.ArrayList of what `wrap` makes of each object of the
// host's list (indices 0 to count - 1) that `take(index, &handle)` answers true for. Each wrapper
// is a local reference that the list takes over.
template <class Handle, class Take, class Wrap>
jobject collectToJavaList(JNIEnv* env, int32_t count, Take take, Wrap wrap)
{
    jobject list = gEngine->newObject(env, gEngine->clsArrayList, gEngine->ctorArrayList);
    for (int32_t index = 0; index < count; ++index) {
        Handle handle{};
        if (!take(index, &handle)) continue;
        appendToJavaList(env, list, wrap(handle));
    }
    return list;
}

// The plug-in's own objects among the host's (tools, timers, annotators): an index is skipped when
// its object or that object's owner cannot be read, or the owner is another plug-in.
template <class Handle, class Wrap>
jobject listOwnObjects(JNIEnv* env, SPPluginRef self, int32_t count, ASErr (*nth)(int32_t, Handle*),
                       ASErr (*ownerOf)(Handle, SPPluginRef*), Wrap wrap)
{
    auto isOwn = [&](int32_t index, Handle* handle) {
        SPPluginRef owner = nullptr;
        return nth(index, handle) == kNoErr && ownerOf(*handle, &owner) == kNoErr && owner == self;
    };
    return collectToJavaList<Handle>(env, count, isOwn, wrap);
}
