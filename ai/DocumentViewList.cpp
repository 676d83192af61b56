// Natives of com.quillmorph.ai.DocumentViewList: the views of a document, which is made current
// first. Java counts views from 0, the host from 1.
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

// Counts a document's views and hands out the handle of one of them by its position. Both natives
// do their work in a callback given to queryInDocument, with kNeutral passed beside it. Of three
// views, Java's indexes 0 to 2 reach the host as 1 to 3.
constexpr jint kFirstViewPosition = 1;

jint Java_com_quillmorph_ai_DocumentViewList_nativeSize(JNIEnv* env, jclass, jint document)
{
    return queryInDocument(env, document, kNeutral<jint>, [](AIDocumentHandle) {
        int32_t count = 0;
        sAIDocumentView->CountDocumentViews(&count);
        return count;
    });
}

jint Java_com_quillmorph_ai_DocumentViewList_nativeGet(JNIEnv* env, jclass, jint document, jint index)
{
    return queryInDocument(env, document, kNeutral<jint>, [index](AIDocumentHandle) {
        // Starts as null, which is what Java gets, as a handle value, if the host writes no view.
        AIDocumentViewHandle view = nullptr;
        sAIDocumentView->GetNthDocumentView(index + kFirstViewPosition, &view);
        return toJavaHandle(view);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeSize", "(I)I", Java_com_quillmorph_ai_DocumentViewList_nativeSize),
    QM_NATIVE("nativeGet", "(II)I", Java_com_quillmorph_ai_DocumentViewList_nativeGet),
};

}  // namespace

NativeTable ai_DocumentViewList_natives() { return QM_NATIVE_TABLE(kMethods); }
