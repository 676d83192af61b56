// Natives of com.quillmorph.ai.DocumentList: the open documents, without changing the current one.
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

// Answers Java's queries for the number of documents and the handle at an index by asking the
// host's document list suite on each call, caching nothing here.
jint Java_com_quillmorph_ai_DocumentList_size(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jint>, [&]() -> jint {
        int32_t count = 0;
        sAIDocumentList->Count(&count);
        return count;
    });
}

// The index reaches the host unchanged; document starts null, so a lookup that writes nothing
// converts a null handle.
jint Java_com_quillmorph_ai_DocumentList_nativeGet(JNIEnv* env, jclass, jint index)
{
    return guardNative(env, kNeutral<jint>, [&]() -> jint {
        AIDocumentHandle document = nullptr;
        sAIDocumentList->GetNthDocument(&document, index);
        return toJavaHandle(document);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("size", "()I", Java_com_quillmorph_ai_DocumentList_size),
    QM_NATIVE("nativeGet", "(I)I", Java_com_quillmorph_ai_DocumentList_nativeGet),
};

}  // namespace

NativeTable ai_DocumentList_natives() { return QM_NATIVE_TABLE(kMethods); }
