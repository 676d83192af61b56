// Natives of com.quillmorph.ai.Pathfinder: the host's ten path-combining operations, offered as one
// native each over one function. The host's pathfinder works on the selection and leaves its result
// selected, so each operation clears the script's selection first, picks up the result from it
// afterwards and puts the script's selection back.
#include <memory>

#include "ai/ArtHelpers.h"
#include "engine/ArrayAccess.h"
#include "engine/ArtSets.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

using PathfinderOperation = ASErr (*AIPathfinderSuite::*)(PathfinderRecord*, void*);

// The record's third option is always set: divide and outline keep the pieces that no paint shows.
constexpr int32_t kKeepUnpaintedArt = 1;
constexpr bool kUnfiltered = false;
constexpr bool kTopmostFullySelected = true;
constexpr bool kAllAtOnce = false;
constexpr bool kDisposeSaved = true;
constexpr bool kCreated = true;
constexpr ASBoolean kCurrentDocumentOnly = false;

// Puts back the selection saved before the operation when the finish ends, whether it returns or
// fails, and disposes of the saved set.
class SelectionRestore {
public:
    explicit SelectionRestore(AIArtSet saved) : saved(saved) {}
    ~SelectionRestore() { selectArtSet(saved, kDisposeSaved); }
    SelectionRestore(const SelectionRestore&) = delete;
    SelectionRestore& operator=(const SelectionRestore&) = delete;

private:
    AIArtSet saved;
};

// Whether the element takes part: the VM's instance test, which a null element passes, so that it
// takes its turn in the activation rule like an item and reads as art 0.
bool isItemOrNull(JNIEnv* env, jobject element) { return env->IsInstanceOf(element, gEngine->clsItem); }

// Fills the record with the items' art and clears the selection, saved for endPathfinder. The first
// item makes its document current; art the host does not know in the current document stays out.
// A wrapper that is no longer valid fails before the selection is touched.
bool beginPathfinder(JNIEnv* env, jobjectArray items, jfloat precision, jboolean removePoints,
                     [[maybe_unused]] jboolean unused, PathfinderRecord* record, AIArtSet* savedSelection)
{
    // The array's length would be read off a null reference.
    requireArrayElements(env, items, 0);
    *record = PathfinderRecord{};
    record->precision = precision;
    record->removeRedundantPoints = removePoints ? 1 : 0;
    record->keepUnpaintedArt = kKeepUnpaintedArt;
    jsize length = env->GetArrayLength(items);
    std::unique_ptr<AIArtHandle[]> art(new AIArtHandle[static_cast<size_t>(length)]);
    int32_t kept = 0;
    bool activationPending = true;
    for (jsize index = 0; index < length; ++index) {
        ScopedLocalRef<jobject> element(env, env->GetObjectArrayElement(items, index));
        QuillmorphEngine::throwPendingException(env);
        if (!isItemOrNull(env, element.get())) continue;
        Activation activation = activationPending ? Activation::Activate : Activation::None;
        activationPending = false;
        AIArtHandle each = getArtHandle(env, element.get(), activation);
        if (sAIArt->ValidArt(each, kCurrentDocumentOnly)) art[kept++] = each;
    }
    record->art = art.release();
    record->artCount = kept;
    *savedSelection = getSelectedArtSet(kUnfiltered);
    deselectAll(kAllAtOnce);
    return true;
}

// The single object the operation left selected, wrapped as new art; null when it left none. The
// saved selection comes back and the record's art array goes on every path, before a failure is
// raised in Java.
jobject endPathfinder(JNIEnv* env, PathfinderRecord* record, AIArtSet savedSelection)
{
    std::unique_ptr<AIArtHandle[]> art(record->art);
    record->art = nullptr;
    SelectionRestore restore(savedSelection);
    OwnedArtSet result(getSelectedArtSet(kTopmostFullySelected));
    if (!result.get()) return kNeutral<jobject>;
    int32_t count = countArtSetMembers(result.get());
    if (count > 1) throw new StringException("Received more than one object back from Pathfinder.");
    if (count == 0) return kNeutral<jobject>;
    return wrapArtHandle(env, artSetMember(result.get(), 0), nullptr, kCreated);
}

// The host's answer is not looked at: the selection it leaves says what came of the operation.
template <PathfinderOperation operation>
jobject combine(JNIEnv* env, jclass, jobjectArray items, jfloat precision, jboolean removePoints, jboolean unused)
{
    return guardNative(env, kNeutral<jobject>, [&] {
        PathfinderRecord record;
        AIArtSet savedSelection = nullptr;
        beginPathfinder(env, items, precision, removePoints, unused, &record, &savedSelection);
        (sAIPathfinder->*operation)(&record, nullptr);
        return endPathfinder(env, &record, savedSelection);
    });
}

constexpr char kSignature[] = "([Ljava/lang/Object;FZZ)Lcom/quillmorph/ai/Item;";

const JNINativeMethod kMethods[] = {
    QM_NATIVE("unite", kSignature, combine<&AIPathfinderSuite::DoUniteEffect>),
    QM_NATIVE("intersect", kSignature, combine<&AIPathfinderSuite::DoIntersectEffect>),
    QM_NATIVE("exclude", kSignature, combine<&AIPathfinderSuite::DoExcludeEffect>),
    QM_NATIVE("backMinusFront", kSignature, combine<&AIPathfinderSuite::DoBackMinusFrontEffect>),
    QM_NATIVE("frontMinusBack", kSignature, combine<&AIPathfinderSuite::DoFrontMinusBackEffect>),
    QM_NATIVE("divide", kSignature, combine<&AIPathfinderSuite::DoDivideEffect>),
    QM_NATIVE("outline", kSignature, combine<&AIPathfinderSuite::DoOutlineEffect>),
    QM_NATIVE("trim", kSignature, combine<&AIPathfinderSuite::DoTrimEffect>),
    QM_NATIVE("merge", kSignature, combine<&AIPathfinderSuite::DoMergeEffect>),
    QM_NATIVE("crop", kSignature, combine<&AIPathfinderSuite::DoCropEffect>),
};

}  // namespace

NativeTable ai_Pathfinder_natives() { return QM_NATIVE_TABLE(kMethods); }
