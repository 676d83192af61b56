// Items for tests: documents with a layer built in the host model, wrappers of their art made as the
// system makes them, and the natives of ai.Item called through JNI as Java code calls them.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/PathStyleModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"

class ItemFixture : public EngineFixture {
protected:
    static constexpr jint kTestLocalReferences = 4096;

    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        // Room for the references a test's tables make; the natives it calls have frames of their own.
        ASSERT_EQ(env->PushLocalFrame(kTestLocalReferences), JNI_OK);
        jclass local = findCoreClass(env, "com/quillmorph/ai/Item");
        itemClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        document = newDocument("A");
        layer = qmhost::artwork().findDocument(document)->layers.front();
        layerArt = groupArtOf(layer);
        workIn(document);
    }
    void TearDown() override
    {
        failJavaCallback(nullptr);
        if (itemClass) env->DeleteGlobalRef(itemClass);
        env->PopLocalFrame(nullptr);
        EngineFixture::TearDown();
    }

    template <class Handle>
    static Handle handle(uint32_t id)
    {
        return fromJavaHandle<Handle>(static_cast<jint>(id));
    }
    static AIArtHandle art(uint32_t id) { return handle<AIArtHandle>(id); }
    static uint32_t idOf(AIArtHandle art) { return static_cast<uint32_t>(toJavaHandle(art)); }
    static std::string idText(uint32_t id) { return std::to_string(static_cast<jint>(id)); }

    // A document with one layer, "Layer 1"; it becomes the host's current document.
    static uint32_t newDocument(const char* name)
    {
        uint32_t made = qmhost::artwork().newDocument(name);
        qmhost::artwork().newLayer(made, "Layer 1");
        return made;
    }
    static uint32_t groupArtOf(uint32_t layerId) { return qmhost::artwork().findLayer(layerId)->groupArt; }
    static uint32_t layerArtOf(uint32_t documentId)
    {
        return groupArtOf(qmhost::artwork().findDocument(documentId)->layers.front());
    }
    static uint32_t rectangle(uint32_t parent, float left, float top, float right, float bottom)
    {
        return qmhost::artwork().newRectangle(parent, RealRect{left, top, right, bottom});
    }
    static void setStroke(uint32_t artId, float width)
    {
        HostPathStyle style = qmhost::pathStyleOf(artId);
        style.strokePaint = 1;
        style.stroke.width = width;
        qmhost::setPathStyleOf(artId, style);
    }

    // The host's file format of that name, as Java holds it; 0 when there is none.
    static jint fileFormatNamed(const std::string& wanted)
    {
        int32_t count = 0;
        sAIFileFormat->CountFileFormats(&count);
        for (int32_t index = 0; index < count; ++index) {
            AIFileFormatHandle each = nullptr;
            const char* name = nullptr;
            sAIFileFormat->GetNthFileFormat(index, &each);
            sAIFileFormat->GetFileFormatName(each, &name);
            if (name && wanted == name) return toJavaHandle(each);
        }
        return 0;
    }

    // A script execution that begins in the document, as Document.nativeBeginExecution begins one.
    static void workIn(uint32_t documentId)
    {
        qmhost::artwork().activate(documentId);
        gWorkingDocument = gActiveDocument = handle<AIDocumentHandle>(documentId);
        gCreationDocument = nullptr;
    }

    // The wrapper of the art, in its own document.
    jobject wrap(uint32_t artId)
    {
        return wrapArtHandle(env, art(artId), handle<AIDocumentHandle>(qmhost::artwork().findArt(artId)->document));
    }

    // The wrapper of a host object that lives in a document (a symbol, a swatch, a pattern), made
    // through its class's (int, Document) constructor as Java makes it.
    jobject wrapDocumentObject(const char* className, uint32_t handleId, uint32_t documentId)
    {
        jclass cls = findCoreClass(env, className);
        jobject owner = wrapDocumentHandle(env, handle<AIDocumentHandle>(documentId));
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(ILcom/quillmorph/ai/Document;)V"),
                                     static_cast<jint>(handleId), owner);
        env->DeleteLocalRef(owner);
        env->DeleteLocalRef(cls);
        return made;
    }

    // Calls a native as Java does, through callNative: a jclass receiver calls a static method, any
    // other object an instance one. What the native left pending goes to `thrown`.
    template <class Value, class Receiver, class... Arguments>
    Value native(Receiver receiver, const char* name, const char* descriptor, Arguments... arguments)
    {
        NativeResult<Value> result = callNative<Value>(env, receiver, name, descriptor, arguments...);
        thrown = result.thrown;
        if constexpr (!std::is_void<Value>::value) return result.value;
    }

    // What Java's toString says of the object; "(null)" for null.
    std::string text(jobject object)
    {
        if (!object) return "(null)";
        jclass objectClass = env->FindClass("java/lang/Object");
        auto string = static_cast<jstring>(
            env->CallObjectMethod(object, env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string result = javaText(env, string);
        env->DeleteLocalRef(string);
        env->DeleteLocalRef(objectClass);
        return result;
    }
    bool isA(jobject object, const char* className)
    {
        jclass cls = findCoreClass(env, className);
        bool result = object && env->IsInstanceOf(object, cls);
        env->DeleteLocalRef(cls);
        return result;
    }
    jobject newMatrix(double a, double b, double c, double d, double tx, double ty)
    {
        jclass matrixClass = findCoreClass(env, "com/quillmorph/ai/Matrix");
        jobject matrix =
            newJavaObject(env, matrixClass, env->GetMethodID(matrixClass, "<init>", "(DDDDDD)V"), a, b, c, d, tx, ty);
        env->DeleteLocalRef(matrixClass);
        return matrix;
    }
    // A java.io.File of the path.
    jobject newFile(const std::string& path)
    {
        jclass fileClass = env->FindClass("java/io/File");
        jstring text = env->NewStringUTF(path.c_str());
        jobject file = newJavaObject(env, fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(fileClass);
        return file;
    }
    jobjectArray itemArray(std::initializer_list<jobject> items)
    {
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), itemClass, nullptr);
        jsize index = 0;
        for (jobject item : items) env->SetObjectArrayElement(array, index++, item);
        EXPECT_FALSE(env->ExceptionCheck());
        return array;
    }

    // The commits the Java side received ("commit <art> <flag>"), and a fresh start for them.
    std::vector<std::string> commits() { return recordedCalls(env, "com/quillmorph/ai/Item"); }
    void clearCommits()
    {
        jobject calls = env->GetStaticObjectField(itemClass, env->GetStaticFieldID(itemClass, "calls", "Ljava/util/List;"));
        jclass listClass = env->FindClass("java/util/List");
        env->CallVoidMethod(calls, env->GetMethodID(listClass, "clear", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(listClass);
        env->DeleteLocalRef(calls);
    }
    // Makes the named Java callback throw; null for none.
    void failJavaCallback(const char* callback) { makeJavaCallbackFail(env, callback); }

    // The handle stamped on the art, or -1 when there is none.
    int32_t stamp(uint32_t artId)
    {
        qmhost::Dictionary* dictionary = qmhost::artwork().findDictionary(qmhost::artwork().findArt(artId)->dictionary);
        if (!dictionary) return -1;
        auto entry = dictionary->entries.find(static_cast<uint32_t>(toJavaHandle(engine->artHandleKey)));
        return entry == dictionary->entries.end() ? -1 : entry->second.integer;
    }

    static std::vector<uint32_t> childrenOf(uint32_t artId)
    {
        const qmhost::ArtChildren& children = qmhost::artwork().findArt(artId)->children;
        return {children.begin(), children.end()};
    }

    jclass itemClass = nullptr;
    uint32_t document = 0, layer = 0, layerArt = 0;
    PendingJavaException thrown;
};
