// Natives of com.quillmorph.ai.Document.
#include <memory>

#include "ai/Item.h"
#include "engine/ArtSets.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "engine/TextReflow.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Document.h"

namespace {

constexpr jint kNoArtboard = -1;
static_assert(kNoArtboard == com_quillmorph_ai_Document_NO_ARTBOARD);

constexpr jsize kExecutionStateLength = 3;
constexpr char kNativeFormatName[] = "Adobe Illustrator Any Format Writer";
constexpr int32_t kNativeFormatOptions = kFileFormatWrite;
constexpr ArtMatchSpec kNotFullySelected = {kAnyArtType, kArtFullySelected, 0};

// The wrapper's document, made current first.
AIDocumentHandle activeDocument(JNIEnv* env, jobject document) { return getDocumentHandle(env, document, true); }

// An art set disposed of however the native leaves.
class OwnedArtSet {
public:
    OwnedArtSet() { sAIArtSet->NewArtSet(&set_); }
    ~OwnedArtSet()
    {
        if (set_) sAIArtSet->DisposeArtSet(&set_);
    }
    OwnedArtSet(const OwnedArtSet&) = delete;
    OwnedArtSet& operator=(const OwnedArtSet&) = delete;
    AIArtSet get() const { return set_; }

private:
    AIArtSet set_ = nullptr;
};

// The attribute bit and value of one entry of a matching map: an Integer key and a Boolean value.
void readMatchingEntry(JNIEnv* env, jobject map, jobject key, ArtMatchSpec* spec)
{
    if (!key || !env->IsInstanceOf(key, gEngine->clsInteger))
        throw new StringException("The attribute map's keys must be Integer attribute bits.");
    jobject value = gEngine->callObjectMethod(env, map, gEngine->midMapGet, key);
    bool isBoolean = value && env->IsInstanceOf(value, gEngine->clsBoolean);
    bool set = isBoolean && gEngine->callBooleanMethod(env, value, gEngine->midBooleanBooleanValue);
    if (value) env->DeleteLocalRef(value);
    if (!isBoolean) throw new StringException("The attribute map's values must be Boolean.");
    int32_t bit = gEngine->callIntMethod(env, key, gEngine->midNumberIntValue);
    spec->whichAttr |= bit;
    if (set) spec->attr |= bit;
}

void readMatchingMap(JNIEnv* env, jobject map, ArtMatchSpec* spec)
{
    if (!map) return;
    jobject keys = gEngine->callObjectMethod(env, map, gEngine->midMapKeySet);
    jobject iterator = gEngine->callObjectMethod(env, keys, gEngine->midSetIterator);
    env->DeleteLocalRef(keys);
    while (gEngine->callBooleanMethod(env, iterator, gEngine->midIteratorHasNext)) {
        jobject key = gEngine->callObjectMethod(env, iterator, gEngine->midIteratorNext);
        try {
            readMatchingEntry(env, map, key, spec);
        } catch (...) {
            if (key) env->DeleteLocalRef(key);
            env->DeleteLocalRef(iterator);
            throw;
        }
        if (key) env->DeleteLocalRef(key);
    }
    env->DeleteLocalRef(iterator);
}

// Sets the attribute of each art object of a host block, then gives the block back.
void setAttributeOfBlock(AIArtHandle** block, int32_t count, int32_t mask, int32_t value)
{
    for (int32_t index = 0; index < count; ++index) sAIArt->SetArtUserAttr((*block)[index], mask, value);
    sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block));
}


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

jint Java_com_quillmorph_ai_Document_nativeCreate__Ljava_io_File_2II(JNIEnv* env, jclass, jobject file, jint colorModel,
                                                                      jint dialogStatus)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        PlatformFileSpec spec;
        if (!fromJavaFile(env, file, &spec)) return 0;
        HostFilePath path(spec);
        AIDocumentHandle document = nullptr;
        sAIDocumentList->Open(path.hostPath(), colorModel, dialogStatus, true, &document);
        if (document) gWorkingDocument = document;
        return toJavaHandle(document);
    });
}

jint Java_com_quillmorph_ai_Document_nativeCreate__Ljava_lang_String_2FFII(JNIEnv* env, jclass, jstring title,
                                                                           jfloat width, jfloat height,
                                                                           jint colorModel, jint dialogStatus)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        HostUnicodeString titleText = fromJavaUnicodeString(env, title);
        int32_t units = kPointsUnits;
        sAIDocument->GetDocumentRulerUnits(&units);
        NewDocumentSettings settings = {titleText.hostString(), width, height, 1, 0, 0.0f, 1, colorModel, units,
                                        {0, 0, 0}};
        HostUnicodeString preset;
        AIDocumentHandle document = nullptr;
        sAIDocumentList->New(preset.hostString(), &settings, dialogStatus, &document);
        if (document) gWorkingDocument = document;
        return toJavaHandle(document);
    });
}

jobject Java_com_quillmorph_ai_Document_getActiveLayer(JNIEnv* env, jobject self)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        AIDocumentHandle document = activeDocument(env, self);
        AILayerHandle layer = nullptr;
        sAILayer->GetCurrentLayer(&layer);
        return layer ? wrapLayerHandle(env, layer, document) : nullptr;
    });
}

jint Java_com_quillmorph_ai_Document_getActiveViewHandle(JNIEnv* env, jobject self)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activeDocument(env, self);
        AIDocumentViewHandle view = nullptr;
        sAIDocumentView->GetNthDocumentView(0, &view);
        return toJavaHandle(view);
    });
}

jint Java_com_quillmorph_ai_Document_getActiveSymbolHandle(JNIEnv* env, jobject self)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activeDocument(env, self);
        AIPatternHandle symbol = nullptr;
        sAISymbolPalette->GetCurrentSymbol(&symbol);
        return toJavaHandle(symbol);
    });
}

jint Java_com_quillmorph_ai_Document_getActiveArtboardIndex(JNIEnv* env, jobject self)
{
    return guardNative(env, kNoArtboard, [&]() -> jint {
        activeDocument(env, self);
        int32_t index = 0;
        return sAICropArea->GetActive(&index) ? kNoArtboard : index;
    });
}

void Java_com_quillmorph_ai_Document_setActiveArtboardIndex(JNIEnv* env, jobject self, jint index)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        sAICropArea->SetActive(index);
    });
}

// The page and ruler origins share their shape.
jobject getOrigin(JNIEnv* env, jobject self, ASErr (*query)(RealPoint*))
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        activeDocument(env, self);
        RealPoint origin = {0, 0};
        query(&origin);
        return toJavaPoint(env, origin);
    });
}

void setOrigin(JNIEnv* env, jobject self, jobject point, ASErr (*update)(const RealPoint*))
{
    guardNative(env, [&] {
        activeDocument(env, self);
        RealPoint origin = {0, 0};
        fromJavaPoint(env, point, &origin);
        update(&origin);
    });
}

jobject Java_com_quillmorph_ai_Document_getPageOrigin(JNIEnv* env, jobject self)
{
    return getOrigin(env, self, sAIDocument->GetDocumentPageOrigin);
}

void Java_com_quillmorph_ai_Document_setPageOrigin(JNIEnv* env, jobject self, jobject point)
{
    setOrigin(env, self, point, sAIDocument->SetDocumentPageOrigin);
}

jobject Java_com_quillmorph_ai_Document_getRulerOrigin(JNIEnv* env, jobject self)
{
    return getOrigin(env, self, sAIDocument->GetDocumentRulerOrigin);
}

void Java_com_quillmorph_ai_Document_setRulerOrigin(JNIEnv* env, jobject self, jobject point)
{
    setOrigin(env, self, point, sAIDocument->SetDocumentRulerOrigin);
}

jobject Java_com_quillmorph_ai_Document_getSize(JNIEnv* env, jobject self)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        activeDocument(env, self);
        DocumentSetup setup = {};
        sAIDocument->GetDocumentSetup(&setup);
        return toJavaSize(env, setup.width, setup.height);
    });
}

void Java_com_quillmorph_ai_Document_setSize(JNIEnv* env, jobject self, jdouble width, jdouble height)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        DocumentSetup setup = {};
        sAIDocument->GetDocumentSetup(&setup);
        setup.width = static_cast<float>(width);
        setup.height = static_cast<float>(height);
        sAIDocument->SetDocumentSetup(&setup);
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetColormodel(JNIEnv* env, jobject self)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activeDocument(env, self);
        int16_t model = -1;
        sAIDocument->GetDocumentColorModel(&model);
        return model;
    });
}

void Java_com_quillmorph_ai_Document_nativeSetColormodel(JNIEnv* env, jobject self, jint model)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        sAIDocument->SetDocumentColorModel(static_cast<int16_t>(model));
    });
}

jboolean Java_com_quillmorph_ai_Document_isModified(JNIEnv* env, jobject self)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        activeDocument(env, self);
        ASBoolean modified = false;
        sAIDocument->GetDocumentModified(&modified);
        return modified ? JNI_TRUE : JNI_FALSE;
    });
}

void Java_com_quillmorph_ai_Document_setModified(JNIEnv* env, jobject self, jboolean modified)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        sAIDocument->SetDocumentModified(modified);
    });
}

jobject Java_com_quillmorph_ai_Document_getFile(JNIEnv* env, jobject self)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        activeDocument(env, self);
        HostFilePath path;
        sAIDocument->GetDocumentFileSpecification(path.hostPath());
        PlatformFileSpec spec = {};
        path.toPlatformSpec(&spec);
        return toJavaFile(env, &spec);
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetFileFormat(JNIEnv* env, jobject self)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activeDocument(env, self);
        AIFileFormatHandle format = nullptr;
        return sAIDocument->GetDocumentFileFormat(&format) ? 0 : toJavaHandle(format);
    });
}

void Java_com_quillmorph_ai_Document_nativeSetFileFormat(JNIEnv* env, jobject self, jint format)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        if (sAIDocument->SetDocumentFileFormat(fromJavaHandle<AIFileFormatHandle>(format)))
            throw new StringException("Cannot set file format on document");
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetData(JNIEnv* env, jobject self)
{
    return guardNative(env, jint{0}, [&]() -> jint {
        activeDocument(env, self);
        AIDictionaryRef dictionary = nullptr;
        sAIDocument->GetDictionary(&dictionary);
        return toJavaHandle(dictionary);
    });
}

jboolean Java_com_quillmorph_ai_Document_isValid(JNIEnv* env, jobject self)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        AIDocumentHandle document = getDocumentHandle(env, self, false);
        ASBoolean valid = false;
        sAIDocument->ValidateDocument(document, &valid);
        return valid ? JNI_TRUE : JNI_FALSE;
    });
}

void Java_com_quillmorph_ai_Document_nativePrint(JNIEnv* env, jobject self, jint dialogStatus)
{
    guardNative(env, [&] { sAIDocumentList->Print(getDocumentHandle(env, self, false), dialogStatus); });
}

// A failed save would otherwise pass as success and lose the script's work.
void Java_com_quillmorph_ai_Document_save(JNIEnv* env, jobject self)
{
    guardNative(env, [&] {
        if (ASErr error = sAIDocumentList->Save(getDocumentHandle(env, self, false))) throw new ASErrException(error);
    });
}

void Java_com_quillmorph_ai_Document_close(JNIEnv* env, jobject self)
{
    guardNative(env, [&] { sAIDocumentList->Close(getDocumentHandle(env, self, false)); });
}

jboolean Java_com_quillmorph_ai_Document_nativeWrite(JNIEnv* env, jobject self, jobject file, jint format, jboolean ask)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        activeDocument(env, self);
        commitChanges(env);
        const char* name = nullptr;
        int32_t options = 0;
        AIFileFormatHandle handle = fromJavaHandle<AIFileFormatHandle>(format);
        if (handle) {
            sAIFileFormat->GetFileFormatName(handle, &name);
            sAIFileFormat->GetFileFormatOptions(handle, &options);
        }
        if (!name) {
            name = kNativeFormatName;
            options = kNativeFormatOptions;
        }
        options = ask ? (options & ~kFileFormatSuppressUI) : (options | kFileFormatSuppressUI);
        PlatformFileSpec spec;
        if (!fromJavaFile(env, file, &spec)) return JNI_FALSE;
        HostFilePath path(spec);
        return sAIDocument->WriteDocument(path.hostPath(), name, options, ask) == kNoErr ? JNI_TRUE : JNI_FALSE;
    });
}

// Redraw, history and clipboard: the whole artwork, so Java's pending changes go first.
void onWholeArtwork(JNIEnv* env, jobject self, ASErr (*operation)())
{
    guardNative(env, [&] {
        activeDocument(env, self);
        commitChanges(env);
        operation();
    });
}

void Java_com_quillmorph_ai_Document_redraw(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->RedrawDocument); }
void Java_com_quillmorph_ai_Document_undo(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->Undo); }
void Java_com_quillmorph_ai_Document_redo(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->Redo); }
void Java_com_quillmorph_ai_Document_copy(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->Copy); }
void Java_com_quillmorph_ai_Document_cut(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->Cut); }
void Java_com_quillmorph_ai_Document_paste(JNIEnv* env, jobject self) { onWholeArtwork(env, self, sAIDocument->Paste); }

void Java_com_quillmorph_ai_Document_invalidate(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat width,
                                                jfloat height)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        RealRect rect = {x, y, x + width, y + height};
        sAIDocumentView->InvalidateRect(nullptr, &rect);
    });
}

jboolean Java_com_quillmorph_ai_Document_hasSelectedItems(JNIEnv* env, jobject self)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        activeDocument(env, self);
        ASBoolean selected = false;
        sAIMatchingArt->IsSomeArtSelected(&selected);
        return selected ? JNI_TRUE : JNI_FALSE;
    });
}

jobject Java_com_quillmorph_ai_Document_getSelectedItems(JNIEnv* env, jobject self)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        activeDocument(env, self);
        AIArtSet selection = getSelectedArtSet(true);
        if (!selection) return nullptr;
        jobject items = nullptr;
        try {
            items = toJavaItemList(env, selection, false);
        } catch (...) {
            sAIArtSet->DisposeArtSet(&selection);
            throw;
        }
        sAIArtSet->DisposeArtSet(&selection);
        return items;
    });
}

void Java_com_quillmorph_ai_Document_nativeSelectAll(JNIEnv* env, jobject self)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        AIArtHandle** matches = nullptr;
        int32_t count = 0;
        if (sAIMatchingArt->GetMatchingArt(&kNotFullySelected, 1, &matches, &count)) return;
        setAttributeOfBlock(matches, count, kArtSelected, kArtSelected);
    });
}

void Java_com_quillmorph_ai_Document_nativeDeselectAll(JNIEnv* env, jobject self)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        deselectAll(false);
    });
}

// The map's keys and values are checked before they are used: a wrong one raises a StringException
// after the art set is gone, rather than reaching JNI as a null object.
jobject Java_com_quillmorph_ai_Document_getMatchingItems(JNIEnv* env, jobject self, jclass itemClass, jobject map)
{
    return guardNative(env, jobject{nullptr}, [&]() -> jobject {
        activeDocument(env, self);
        commitChanges(env);
        OwnedArtSet matches;
        if (!matches.get()) return nullptr;
        ArtMatchSpec spec = {getArtTypeOfClass(env, itemClass), 0, 0};
        bool layersOnly = spec.type == kLayerArtType;
        if (layersOnly) spec.type = kGroupArt;
        readMatchingMap(env, map, &spec);
        if (sAIArtSet->MatchingArtSet(&spec, 1, matches.get())) return nullptr;
        return toJavaItemList(env, matches.get(), layersOnly);
    });
}

void Java_com_quillmorph_ai_Document_reflowText(JNIEnv* env, jobject self)
{
    guardNative(env, [&] {
        activeDocument(env, self);
        sAIDocument->ResumeTextReflow();
        sAIDocument->SuspendTextReflow();
    });
}


// An item in the art tree is valid while the host knows its art; one held in a dictionary while the
// dictionary holds the same art under its key.
jboolean isValidItem(jint art, jint dictionary, jint key)
{
    AIArtHandle handle = fromJavaHandle<AIArtHandle>(art);
    if (!dictionary) return sAIArt->ValidArt(handle, false) ? JNI_TRUE : JNI_FALSE;
    AIArtHandle held = nullptr;
    bool holds = sAIDictionary->GetArtEntry(fromJavaHandle<AIDictionaryRef>(dictionary), fromJavaHandle<AIDictKey>(key),
                                            &held) == kNoErr;
    return holds && held == handle ? JNI_TRUE : JNI_FALSE;
}

// The triples {art, dictionary, key} of `count` elements: whole triples only.
jbooleanArray Java_com_quillmorph_ai_Document_nativeCheckValidItems(JNIEnv* env, jclass, jintArray triples, jint count)
{
    return guardNative(env, jbooleanArray{nullptr}, [&]() -> jbooleanArray {
        if (!triples) throw new StringException("The item array is null.");
        // A negative count is refused before anything is allocated.
        if (count < 0) throw new StringException("The item count %d is negative.", count);
        if (count > env->GetArrayLength(triples)) {
            // As the copy would: Java's own bounds exception, and no host call.
            jclass bounds = env->FindClass("java/lang/ArrayIndexOutOfBoundsException");
            if (bounds) env->ThrowNew(bounds, "count beyond the array");
            return nullptr;
        }
        std::unique_ptr<jint[]> values(new jint[count]);
        env->GetIntArrayRegion(triples, 0, count, values.get());
        jsize items = count / 3;
        std::unique_ptr<jboolean[]> valid(new jboolean[items > 0 ? items : 1]);
        for (jsize i = 0; i < items; ++i) valid[i] = isValidItem(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
        jbooleanArray answers = env->NewBooleanArray(items);
        QuillmorphEngine::throwPendingException(env);
        env->SetBooleanArrayRegion(answers, 0, items, valid.get());
        return answers;
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeBeginExecution", "([I)V", Java_com_quillmorph_ai_Document_nativeBeginExecution),
    QM_NATIVE("endExecution", "()V", Java_com_quillmorph_ai_Document_endExecution),
    QM_NATIVE("nativeActivate", "(ZZ)V", Java_com_quillmorph_ai_Document_nativeActivate),
    QM_NATIVE("nativeGetActiveDocumentHandle", "()I", Java_com_quillmorph_ai_Document_nativeGetActiveDocumentHandle),
    QM_NATIVE("nativeGetWorkingDocumentHandle", "()I", Java_com_quillmorph_ai_Document_nativeGetWorkingDocumentHandle),
    QM_NATIVE("nativeCreate", "(Ljava/io/File;II)I", Java_com_quillmorph_ai_Document_nativeCreate__Ljava_io_File_2II),
    QM_NATIVE("nativeCreate", "(Ljava/lang/String;FFII)I",
              Java_com_quillmorph_ai_Document_nativeCreate__Ljava_lang_String_2FFII),
    QM_NATIVE("getActiveLayer", "()Lcom/quillmorph/ai/Layer;", Java_com_quillmorph_ai_Document_getActiveLayer),
    QM_NATIVE("getActiveViewHandle", "()I", Java_com_quillmorph_ai_Document_getActiveViewHandle),
    QM_NATIVE("getActiveSymbolHandle", "()I", Java_com_quillmorph_ai_Document_getActiveSymbolHandle),
    QM_NATIVE("getActiveArtboardIndex", "()I", Java_com_quillmorph_ai_Document_getActiveArtboardIndex),
    QM_NATIVE("setActiveArtboardIndex", "(I)V", Java_com_quillmorph_ai_Document_setActiveArtboardIndex),
    QM_NATIVE("getPageOrigin", "()Lcom/quillmorph/ai/Point;", Java_com_quillmorph_ai_Document_getPageOrigin),
    QM_NATIVE("setPageOrigin", "(Lcom/quillmorph/ai/Point;)V", Java_com_quillmorph_ai_Document_setPageOrigin),
    QM_NATIVE("getRulerOrigin", "()Lcom/quillmorph/ai/Point;", Java_com_quillmorph_ai_Document_getRulerOrigin),
    QM_NATIVE("setRulerOrigin", "(Lcom/quillmorph/ai/Point;)V", Java_com_quillmorph_ai_Document_setRulerOrigin),
    QM_NATIVE("getSize", "()Lcom/quillmorph/ai/Size;", Java_com_quillmorph_ai_Document_getSize),
    QM_NATIVE("setSize", "(DD)V", Java_com_quillmorph_ai_Document_setSize),
    QM_NATIVE("nativeGetColormodel", "()I", Java_com_quillmorph_ai_Document_nativeGetColormodel),
    QM_NATIVE("nativeSetColormodel", "(I)V", Java_com_quillmorph_ai_Document_nativeSetColormodel),
    QM_NATIVE("isModified", "()Z", Java_com_quillmorph_ai_Document_isModified),
    QM_NATIVE("setModified", "(Z)V", Java_com_quillmorph_ai_Document_setModified),
    QM_NATIVE("getFile", "()Ljava/io/File;", Java_com_quillmorph_ai_Document_getFile),
    QM_NATIVE("nativeGetFileFormat", "()I", Java_com_quillmorph_ai_Document_nativeGetFileFormat),
    QM_NATIVE("nativeSetFileFormat", "(I)V", Java_com_quillmorph_ai_Document_nativeSetFileFormat),
    QM_NATIVE("nativeGetData", "()I", Java_com_quillmorph_ai_Document_nativeGetData),
    QM_NATIVE("isValid", "()Z", Java_com_quillmorph_ai_Document_isValid),
    QM_NATIVE("nativePrint", "(I)V", Java_com_quillmorph_ai_Document_nativePrint),
    QM_NATIVE("save", "()V", Java_com_quillmorph_ai_Document_save),
    QM_NATIVE("close", "()V", Java_com_quillmorph_ai_Document_close),
    QM_NATIVE("nativeWrite", "(Ljava/io/File;IZ)Z", Java_com_quillmorph_ai_Document_nativeWrite),
    QM_NATIVE("redraw", "()V", Java_com_quillmorph_ai_Document_redraw),
    QM_NATIVE("undo", "()V", Java_com_quillmorph_ai_Document_undo),
    QM_NATIVE("redo", "()V", Java_com_quillmorph_ai_Document_redo),
    QM_NATIVE("copy", "()V", Java_com_quillmorph_ai_Document_copy),
    QM_NATIVE("cut", "()V", Java_com_quillmorph_ai_Document_cut),
    QM_NATIVE("paste", "()V", Java_com_quillmorph_ai_Document_paste),
    QM_NATIVE("invalidate", "(FFFF)V", Java_com_quillmorph_ai_Document_invalidate),
    QM_NATIVE("hasSelectedItems", "()Z", Java_com_quillmorph_ai_Document_hasSelectedItems),
    QM_NATIVE("getSelectedItems", "()Lcom/quillmorph/ai/ItemList;", Java_com_quillmorph_ai_Document_getSelectedItems),
    QM_NATIVE("nativeSelectAll", "()V", Java_com_quillmorph_ai_Document_nativeSelectAll),
    QM_NATIVE("nativeDeselectAll", "()V", Java_com_quillmorph_ai_Document_nativeDeselectAll),
    QM_NATIVE("getMatchingItems", "(Ljava/lang/Class;Ljava/util/HashMap;)Lcom/quillmorph/ai/ItemList;",
              Java_com_quillmorph_ai_Document_getMatchingItems),
    QM_NATIVE("reflowText", "()V", Java_com_quillmorph_ai_Document_reflowText),
    QM_NATIVE("nativeCheckValidItems", "([II)[Z", Java_com_quillmorph_ai_Document_nativeCheckValidItems),
};

}  // namespace

NativeTable ai_Document_natives() { return QM_NATIVE_TABLE(kMethods); }
