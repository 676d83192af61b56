// Natives of com.quillmorph.ai.Swatch: a named colour of a document's swatches palette.
#include "ai/SwatchList.h"
#include "engine/ColorConversions.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

// The host's current document, for the host's own lookups.
constexpr AIDocumentHandle kCurrentDocument = nullptr;
// A swatch's global custom colour goes with it.
constexpr ASBoolean kRemoveCustomColor = true;

jint Java_com_quillmorph_ai_Swatch_nativeCreate(JNIEnv* env, jclass)
{
    // The callback ignores the document it is given and asks for the current document's list. With
    // no list, nothing is inserted and Java gets the neutral value instead of a handle.
    return queryInCreationDocument(env, kNeutral<jint>, [](AIDocumentHandle) {
        AISwatchListRef list = getSwatchList(kCurrentDocument);
        return list ? toJavaHandle(sAISwatchList->InsertNthSwatch(list, kSwatchListEnd)) : kNeutral<jint>;
    });
}

jstring Java_com_quillmorph_ai_Swatch_getName(JNIEnv* env, jobject swatch)
{
    return queryWrapped(env, swatch, getSwatchHandle, Activation::None, kNeutral<jstring>,
                        [&](AISwatchRef handle) { return queryHostString(env, sAISwatchList->GetSwatchName, handle); });
}

void Java_com_quillmorph_ai_Swatch_setName(JNIEnv* env, jobject swatch, jstring name)
{
    changeWrapped(env, swatch, getSwatchHandle, Activation::Activate, [&](AISwatchRef handle) {
        // The converted string is a temporary that lives until the end of this full expression, so
        // the host can read it during the call. Splitting the line must keep the converted object
        // alive.
        sAISwatchList->SetSwatchName(handle, fromJavaUnicodeString(env, name).hostString());
    });
}

// A colour record the host did not fill is no colour.
jobject Java_com_quillmorph_ai_Swatch_getColor(JNIEnv* env, jobject swatch)
{
    return queryWrapped(env, swatch, getSwatchHandle, Activation::None, kNeutral<jobject>, [&](AISwatchRef handle) {
        HostColor color = {ColorKind::None, {}};
        // A nonzero host code ends the read before conversion, so Java gets the neutral object and
        // not a colour built from the initial None record.
        if (sAISwatchList->GetSwatchColor(handle, &color)) return kNeutral<jobject>;
        return toJavaColor(env, color, kNoAlpha);
    });
}

void Java_com_quillmorph_ai_Swatch_setColor(JNIEnv* env, jobject swatch, jobject color)
{
    changeWrapped(env, swatch, getSwatchHandle, Activation::Activate, [&](AISwatchRef handle) {
        // Starting from None with zeroed contents gives the record a defined value before
        // fromJavaColor fills it in.
        HostColor hostColor = {ColorKind::None, {}};
        fromJavaColor(env, color, &hostColor);
        sAISwatchList->SetSwatchColor(handle, &hostColor);
    });
}

// The swatch's document is current by now: its list is the current document's.
jboolean Java_com_quillmorph_ai_Swatch_nativeRemove(JNIEnv* env, jobject swatch)
{
    // Activation has to come first because the list is looked up through the current document, not
    // through the swatch. The result is true only when a list was found and the host returned
    // kNoErr; a null list gives false without calling RemoveSwatch.
    return queryWrapped(env, swatch, getSwatchHandle, Activation::Activate, kNeutral<jboolean>, [](AISwatchRef handle) {
        AISwatchListRef list = getSwatchList(kCurrentDocument);
        return list && sAISwatchList->RemoveSwatch(list, handle, kRemoveCustomColor) == kNoErr;
    });
}

// nativeCreate takes a jclass, so it is bound as a static method; the others take the swatch
// object itself. The signature strings do not show this difference, so the Java declarations must
// agree with it.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "()I", Java_com_quillmorph_ai_Swatch_nativeCreate),
    QM_NATIVE("getName", "()Ljava/lang/String;", Java_com_quillmorph_ai_Swatch_getName),
    QM_NATIVE("setName", "(Ljava/lang/String;)V", Java_com_quillmorph_ai_Swatch_setName),
    QM_NATIVE("getColor", "()Lcom/quillmorph/ai/Color;", Java_com_quillmorph_ai_Swatch_getColor),
    QM_NATIVE("setColor", "(Lcom/quillmorph/ai/Color;)V", Java_com_quillmorph_ai_Swatch_setColor),
    QM_NATIVE("nativeRemove", "()Z", Java_com_quillmorph_ai_Swatch_nativeRemove),
};

}  // namespace

// The table may be used after this returns, since kMethods has static storage.
NativeTable ai_Swatch_natives() { return QM_NATIVE_TABLE(kMethods); }
