// Natives of com.quillmorph.ai.Document.
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "engine/TextReflow.h"
#include "plugin/Suites.h"

namespace {

constexpr jsize kExecutionStateLength = 3;

// Begins a script execution from the host's current document; the array receives the document
// and the two undo counts.
void Java_com_quillmorph_ai_Document_nativeBeginExecution(JNIEnv* env, jclass, jintArray values)
{
    guardNative(env, [&] {
        if (!values) throw new StringException("The execution state array is null.");
        gWorkingDocument = nullptr;
        sAIDocument->GetDocument(&gWorkingDocument);
        gActiveDocument = gWorkingDocument;
        gCreationDocument = nullptr;
        int32_t undoCount = 0;
        int32_t redoCount = 0;
        sAIUndo->CountTransactions(&undoCount, &redoCount);
        const jint state[kExecutionStateLength] = {toJavaHandle(gWorkingDocument), undoCount, redoCount};
        // A shorter array leaves Java's own bounds exception pending.
        env->SetIntArrayRegion(values, 0, kExecutionStateLength, state);
    });
}

void Java_com_quillmorph_ai_Document_endExecution(JNIEnv* env, jclass)
{
    guardNative(env, [&] {
        resumeSuspendedDocuments();
        makeDocumentCurrent(gActiveDocument);
    });
}

void Java_com_quillmorph_ai_Document_nativeActivate(JNIEnv* env, jobject document, jboolean focus,
                                                     jboolean forCreation)
{
    guardNative(env, [&] {
        AIDocumentHandle handle = getDocumentHandle(env, document, false);
        if (handle == gWorkingDocument) return;
        sAIDocumentList->Activate(handle, focus);
        gWorkingDocument = handle;
        (forCreation ? gCreationDocument : gActiveDocument) = handle;
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetActiveDocumentHandle(JNIEnv*, jclass)
{
    return toJavaHandle(gActiveDocument);
}

jint Java_com_quillmorph_ai_Document_nativeGetWorkingDocumentHandle(JNIEnv*, jclass)
{
    return toJavaHandle(gWorkingDocument);
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeBeginExecution", "([I)V", Java_com_quillmorph_ai_Document_nativeBeginExecution),
    QM_NATIVE("endExecution", "()V", Java_com_quillmorph_ai_Document_endExecution),
    QM_NATIVE("nativeActivate", "(ZZ)V", Java_com_quillmorph_ai_Document_nativeActivate),
    QM_NATIVE("nativeGetActiveDocumentHandle", "()I", Java_com_quillmorph_ai_Document_nativeGetActiveDocumentHandle),
    QM_NATIVE("nativeGetWorkingDocumentHandle", "()I", Java_com_quillmorph_ai_Document_nativeGetWorkingDocumentHandle),
};

}  // namespace

NativeTable ai_Document_natives() { return QM_NATIVE_TABLE(kMethods); }
