// Natives of com.quillmorph.ai.ArtboardList: the artboards of a document by position, which Java
// hands over as a document handle that each native makes current first. Positions, counts and the
// loops over them are formed in 64 bits: Java's index + 1 or to - 1 at the ends of the int range
// would overflow in 32, and a loop down to INT_MIN would never end. A list grown from a huge index
// stops where the host refuses another artboard.
#include <cstdint>

#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

constexpr char kCannotGet[] = "Cannot get artboard";
constexpr char kCannotAdd[] = "Cannot add artboard";
constexpr char kCannotUpdate[] = "Cannot update artboard";

// A record of the natives' own starts all zero, the host's defaults cleared: so is a blank that
// fills a gap.
ArtboardRecord clearedRecord()
{
    ArtboardRecord record;
    record.bounds = {0, 0, 0, 0};
    record.pixelAspectRatio = 0;
    record.showCenter = record.showCrossHairs = record.showSafeAreas = 0;
    return record;
}

ArtboardRecord recordFromJava(JNIEnv* env, jobject bounds, jboolean showCenter, jboolean showCrossHairs,
                              jboolean showSafeAreas, jdouble pixelAspectRatio)
{
    ArtboardRecord record = clearedRecord();
    fromJavaRectangle(env, bounds, &record.bounds);
    record.pixelAspectRatio = static_cast<ASReal>(pixelAspectRatio);
    record.showCenter = showCenter ? 1 : 0;
    record.showCrossHairs = showCrossHairs ? 1 : 0;
    record.showSafeAreas = showSafeAreas ? 1 : 0;
    return record;
}

int64_t countArtboards()
{
    int32_t count = 0;
    sAICropArea->GetCount(&count);
    return count;
}

// Every position handed to the host lies between a Java int and the host's own count, so it fits.
int32_t position(int64_t index) { return static_cast<int32_t>(index); }

// The host's own record of the artboard, read in place.
const ArtboardRecord* getArtboard(int64_t index)
{
    const ArtboardRecord* record = nullptr;
    if (sAICropArea->Get(position(index), &record) || !record) throw new StringException(kCannotGet);
    return record;
}

void addArtboard(const ArtboardRecord& record)
{
    int32_t added = 0;
    if (sAICropArea->Add(&record, &added)) throw new StringException(kCannotAdd);
}

void updateArtboard(int64_t index, const ArtboardRecord& record)
{
    if (sAICropArea->Update(position(index), &record)) throw new StringException(kCannotUpdate);
}

// Blank artboards after the last until the document holds `count`.
void fillWithBlanks(int64_t from, int64_t count)
{
    const ArtboardRecord blank = clearedRecord();
    for (int64_t held = from; held < count; ++held) addArtboard(blank);
}

jint Java_com_quillmorph_ai_ArtboardList_nativeGetSize(JNIEnv* env, jclass, jint document)
{
    return queryInDocument(env, document, kNeutral<jint>, [](AIDocumentHandle) { return countArtboards(); });
}

// Deletes from the top down, so that the positions still to go keep their places; what the host
// refuses is passed over.
jint Java_com_quillmorph_ai_ArtboardList_nativeRemove(JNIEnv* env, jclass, jint document, jint from, jint to)
{
    return queryInDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle) {
        for (int64_t index = int64_t{to} - 1; index >= from; --index) {
            int32_t left = 0;
            sAICropArea->Delete(position(index), &left);
        }
        return countArtboards();
    });
}

jboolean Java_com_quillmorph_ai_ArtboardList_nativeGet(JNIEnv* env, jclass, jint document, jint index,
                                                      jobject artboard)
{
    return queryInDocument(env, document, kNeutral<jboolean>, [&](AIDocumentHandle) {
        const ArtboardRecord* record = getArtboard(index);
        ScopedLocalRef<jobject> bounds(env, toJavaRectangle(env, record->bounds));
        gEngine->callVoidMethod(env, artboard, gEngine->midArtboardSet, bounds.get(), record->showCenter != 0,
                                record->showCrossHairs != 0, record->showSafeAreas != 0,
                                static_cast<jdouble>(record->pixelAspectRatio));
        return true;
    });
}

jboolean Java_com_quillmorph_ai_ArtboardList_nativeSet(JNIEnv* env, jclass, jint document, jint index, jobject bounds,
                                                      jboolean showCenter, jboolean showCrossHairs,
                                                      jboolean showSafeAreas, jdouble pixelAspectRatio)
{
    return queryInDocument(env, document, kNeutral<jboolean>, [&](AIDocumentHandle) {
        const ArtboardRecord record =
            recordFromJava(env, bounds, showCenter, showCrossHairs, showSafeAreas, pixelAspectRatio);
        const int64_t count = countArtboards();
        if (index >= count) fillWithBlanks(count, int64_t{index} + 1);
        updateArtboard(index, record);
        return true;
    });
}

// Inside the list, the tail moves up one place: the last artboard is copied to a new end, then each
// one from the end down to the index takes the place above it. The host's own records are handed
// back to it as they are, since it copies its input first.
jboolean Java_com_quillmorph_ai_ArtboardList_nativeInsert(JNIEnv* env, jclass, jint document, jint index,
                                                         jobject bounds, jboolean showCenter, jboolean showCrossHairs,
                                                         jboolean showSafeAreas, jdouble pixelAspectRatio)
{
    return queryInDocument(env, document, kNeutral<jboolean>, [&](AIDocumentHandle) {
        const ArtboardRecord record =
            recordFromJava(env, bounds, showCenter, showCrossHairs, showSafeAreas, pixelAspectRatio);
        const int64_t count = countArtboards();
        if (index >= count) {
            fillWithBlanks(count, index);
            addArtboard(record);
            return true;
        }
        addArtboard(*getArtboard(count - 1));
        for (int64_t moved = count - 2; moved >= index; --moved) updateArtboard(moved + 1, *getArtboard(moved));
        updateArtboard(index, record);
        return true;
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeGetSize", "(I)I", Java_com_quillmorph_ai_ArtboardList_nativeGetSize),
    QM_NATIVE("nativeRemove", "(III)I", Java_com_quillmorph_ai_ArtboardList_nativeRemove),
    QM_NATIVE("nativeGet", "(IILcom/quillmorph/ai/Artboard;)Z", Java_com_quillmorph_ai_ArtboardList_nativeGet),
    QM_NATIVE("nativeSet", "(IILcom/quillmorph/ai/Rectangle;ZZZD)Z", Java_com_quillmorph_ai_ArtboardList_nativeSet),
    QM_NATIVE("nativeInsert", "(IILcom/quillmorph/ai/Rectangle;ZZZD)Z",
              Java_com_quillmorph_ai_ArtboardList_nativeInsert),
};

}  // namespace

NativeTable ai_ArtboardList_natives() { return QM_NATIVE_TABLE(kMethods); }
