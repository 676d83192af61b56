// Natives of com.quillmorph.ai.PlacedFile: placed art, which shows a linked or embedded file, over the
// host's "AI Placed Suite".
#include "ai/ArtHelpers.h"
#include "ai/PlacedFiles.h"
#include "engine/ArtSets.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

constexpr bool kLinked = true;
constexpr RealMatrix kIdentity = {1, 0, 0, 1, 0, 0};
// What the type query leaves when the host does not answer: anything but PostScript.
constexpr int16_t kUnknownPlacedType = 1;
static_assert(kUnknownPlacedType != kEPSPlacedType);

jint Java_com_quillmorph_ai_PlacedFile_nativeCreate(JNIEnv* env, jclass, jobject file)
{
    return guardNative(env, kNeutral<jint>, [&] { return toJavaHandle(placeFile(env, nullptr, file, kLinked)); });
}

jobject Java_com_quillmorph_ai_PlacedFile_getMatrix(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) {
        RealMatrix matrix = {};
        sAIPlaced->GetPlacedMatrix(art, &matrix);
        return toJavaMatrix(env, matrix);
    });
}

// A null matrix puts the contents back as they are in the file.
void Java_com_quillmorph_ai_PlacedFile_setMatrix(JNIEnv* env, jobject self, jobject matrix)
{
    changeWrapped(env, self, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        RealMatrix placement = kIdentity;
        fromJavaMatrix(env, matrix, &placement);
        sAIPlaced->SetPlacedMatrix(art, &placement);
    });
}

// The host replaces the placed art by what embedding gives and selects as it likes; the selection is
// put back as it was, the new art standing in for the placed art.
jobject Java_com_quillmorph_ai_PlacedFile_embed(JNIEnv* env, jobject self, jboolean askForOptions)
{
    return queryWrapped(env, self, getArtHandle, Activation::Activate, kNeutral<jobject>, [&](AIArtHandle art) {
        AIArtSet saved = getSelectedArtSet(false);
        bool selected = getArtAttributes(art, kArtSelected, 0) != 0;
        AIArtHandle embedded = nullptr;
        sAIPlaced->EmbedPlaced(art, &embedded, askForOptions);
        selectArtSet(saved, true);
        if (!embedded) return kNeutral<jobject>;
        setArtSelected(embedded, selected);
        return wrapArtHandle(env, embedded, nullptr, true);
    });
}

jobject Java_com_quillmorph_ai_PlacedFile_getSize(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::Activate, kNeutral<jobject>, [&](AIArtHandle art) {
        RealRect bounds = {};
        if (sAIPlaced->GetPlacedBoundingBox(art, &bounds)) return kNeutral<jobject>;
        return toJavaUISize(env, truncateToInt32(double{bounds.right} - bounds.left),
                            truncateToInt32(double{bounds.top} - bounds.bottom));
    });
}

// A path the host's file-path class cannot make into a file specification fails as that class's own
// failures do, unknown to the system.
jobject Java_com_quillmorph_ai_PlacedFile_getFile(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::Activate, kNeutral<jobject>, [&](AIArtHandle art) {
        AIUnicodeStringRef text = nullptr;
        if (sAIPlaced->GetPlacedFilePath(art, &text)) return kNeutral<jobject>;
        HostFilePath path(HostUnicodeString::adopt(text), true);
        PlatformFileSpec spec = {};
        if (path.toPlatformSpec(&spec)) throw new StringException("%s", native_guard::kUnknownError);
        return toJavaFile(env, &spec);
    });
}

jboolean Java_com_quillmorph_ai_PlacedFile_isEps(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::Activate, kNeutral<jboolean>, [](AIArtHandle art) {
        int16_t type = kUnknownPlacedType;
        sAIPlaced->GetPlacedType(art, &type);
        return type == kEPSPlacedType;
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(Ljava/io/File;)I", Java_com_quillmorph_ai_PlacedFile_nativeCreate),
    QM_NATIVE("getMatrix", "()Lcom/quillmorph/ai/Matrix;", Java_com_quillmorph_ai_PlacedFile_getMatrix),
    QM_NATIVE("setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", Java_com_quillmorph_ai_PlacedFile_setMatrix),
    QM_NATIVE("embed", "(Z)Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_PlacedFile_embed),
    QM_NATIVE("getSize", "()Lcom/quillmorph/ui/Size;", Java_com_quillmorph_ai_PlacedFile_getSize),
    QM_NATIVE("getFile", "()Ljava/io/File;", Java_com_quillmorph_ai_PlacedFile_getFile),
    QM_NATIVE("isEps", "()Z", Java_com_quillmorph_ai_PlacedFile_isEps),
};

}  // namespace

NativeTable ai_PlacedFile_natives() { return QM_NATIVE_TABLE(kMethods); }
