// Natives of com.quillmorph.ai.Document.
#include <vector>

#include "ai/ArtHelpers.h"
#include "ai/PlacedFiles.h"
#include "engine/ArtSets.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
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
        copyToJavaArray(env, values, state, kExecutionStateLength);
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
    changeWrapped(env, document, getDocumentHandle, Activation::None, [&](AIDocumentHandle handle) {
        if (handle == gWorkingDocument) return;
        makeDocumentCurrent(handle, focus);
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
    return guardNative(env, kNeutral<jint>, [&]() -> jint {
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
    return guardNative(env, kNeutral<jint>, [&]() -> jint {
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

// The document-less suites act on the current document: the natives that use them read the
// wrapper's document with activation.

jobject Java_com_quillmorph_ai_Document_getActiveLayer(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIDocumentHandle document) {
                            AILayerHandle layer = nullptr;
                            sAILayer->GetCurrentLayer(&layer);
                            return layer ? wrapLayerHandle(env, layer, document) : kNeutral<jobject>;
                        });
}

jint Java_com_quillmorph_ai_Document_getActiveViewHandle(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        AIDocumentViewHandle view = nullptr;
        sAIDocumentView->GetNthDocumentView(0, &view);
        return toJavaHandle(view);
    });
}

jint Java_com_quillmorph_ai_Document_getActiveSymbolHandle(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        AIPatternHandle symbol = nullptr;
        sAISymbolPalette->GetCurrentSymbol(&symbol);
        return toJavaHandle(symbol);
    });
}

jint Java_com_quillmorph_ai_Document_getActiveArtboardIndex(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNoArtboard, [](AIDocumentHandle) {
        int32_t index = 0;
        return sAICropArea->GetActive(&index) ? kNoArtboard : index;
    });
}

void Java_com_quillmorph_ai_Document_setActiveArtboardIndex(JNIEnv* env, jobject self, jint index)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate,
                  [index](AIDocumentHandle) { sAICropArea->SetActive(index); });
}

// The page and ruler origins: a family of two, over one getter and one setter.
template <ASErr (*AIDocumentSuite::*query)(RealPoint*)>
jobject getOrigin(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        RealPoint origin = {0, 0};
        (sAIDocument->*query)(&origin);
        return toJavaPoint(env, origin);
    });
}

template <ASErr (*AIDocumentSuite::*update)(const RealPoint*)>
void setOrigin(JNIEnv* env, jobject self, jobject point)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        RealPoint origin = {0, 0};
        fromJavaPoint(env, point, &origin);
        (sAIDocument->*update)(&origin);
    });
}

jobject Java_com_quillmorph_ai_Document_getSize(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        DocumentSetup setup = {};
        sAIDocument->GetDocumentSetup(&setup);
        return toJavaSize(env, setup.width, setup.height);
    });
}

void Java_com_quillmorph_ai_Document_setSize(JNIEnv* env, jobject self, jdouble width, jdouble height)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        DocumentSetup setup = {};
        sAIDocument->GetDocumentSetup(&setup);
        setup.width = static_cast<float>(width);
        setup.height = static_cast<float>(height);
        sAIDocument->SetDocumentSetup(&setup);
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetColormodel(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        int16_t model = -1;
        sAIDocument->GetDocumentColorModel(&model);
        return model;
    });
}

void Java_com_quillmorph_ai_Document_nativeSetColormodel(JNIEnv* env, jobject self, jint model)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate,
                  [model](AIDocumentHandle) { sAIDocument->SetDocumentColorModel(static_cast<int16_t>(model)); });
}

jboolean Java_com_quillmorph_ai_Document_isModified(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jboolean>, [](AIDocumentHandle) {
        ASBoolean modified = false;
        sAIDocument->GetDocumentModified(&modified);
        return modified != 0;
    });
}

void Java_com_quillmorph_ai_Document_setModified(JNIEnv* env, jobject self, jboolean modified)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate,
                  [modified](AIDocumentHandle) { sAIDocument->SetDocumentModified(modified); });
}

jobject Java_com_quillmorph_ai_Document_getFile(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        HostFilePath path;
        sAIDocument->GetDocumentFileSpecification(path.hostPath());
        PlatformFileSpec spec = {};
        path.toPlatformSpec(&spec);
        return toJavaFile(env, &spec);
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetFileFormat(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        AIFileFormatHandle format = nullptr;
        return sAIDocument->GetDocumentFileFormat(&format) ? 0 : toJavaHandle(format);
    });
}

void Java_com_quillmorph_ai_Document_nativeSetFileFormat(JNIEnv* env, jobject self, jint format)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [format](AIDocumentHandle) {
        if (sAIDocument->SetDocumentFileFormat(fromJavaHandle<AIFileFormatHandle>(format)))
            throw new StringException("Cannot set file format on document");
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetData(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        AIDictionaryRef dictionary = nullptr;
        sAIDocument->GetDictionary(&dictionary);
        return toJavaHandle(dictionary);
    });
}

// The natives that name the document to the host need not make it current.

jboolean Java_com_quillmorph_ai_Document_isValid(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::None, kNeutral<jboolean>,
                        [](AIDocumentHandle document) {
                            ASBoolean valid = false;
                            sAIDocument->ValidateDocument(document, &valid);
                            return valid != 0;
                        });
}

void Java_com_quillmorph_ai_Document_nativePrint(JNIEnv* env, jobject self, jint dialogStatus)
{
    changeWrapped(env, self, getDocumentHandle, Activation::None,
                  [dialogStatus](AIDocumentHandle document) { sAIDocumentList->Print(document, dialogStatus); });
}

// A failed save would otherwise pass as success and lose the script's work.
void Java_com_quillmorph_ai_Document_save(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::None, [](AIDocumentHandle document) {
        if (ASErr error = sAIDocumentList->Save(document)) throw new ASErrException(error);
    });
}

void Java_com_quillmorph_ai_Document_close(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::None, [](AIDocumentHandle document) {
        if (!sAIDocumentList->Close(document)) forgetDocument(document);
    });
}

jboolean Java_com_quillmorph_ai_Document_nativeWrite(JNIEnv* env, jobject self, jobject file, jint format, jboolean ask)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jboolean>, [&](AIDocumentHandle) {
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
        if (!fromJavaFile(env, file, &spec)) return false;
        HostFilePath path(spec);
        return sAIDocument->WriteDocument(path.hostPath(), name, options, ask) == kNoErr;
    });
}

// Redraw, history and clipboard: a family over one operation of the whole artwork, so Java's
// pending changes go first.
template <ASErr (*AIDocumentSuite::*operation)()>
void onWholeArtwork(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        commitChanges(env);
        (sAIDocument->*operation)();
    });
}

void Java_com_quillmorph_ai_Document_invalidate(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat width,
                                                jfloat height)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        RealRect rect = {x, y, x + width, y + height};
        sAIDocumentView->InvalidateRect(nullptr, &rect);
    });
}

jobject Java_com_quillmorph_ai_Document_place(JNIEnv* env, jobject self, jobject file, jboolean linked)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIDocumentHandle document) {
                            return wrapArtHandle(env, placeFile(env, document, file, linked), document, true);
                        });
}

jboolean Java_com_quillmorph_ai_Document_hasSelectedItems(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jboolean>, [](AIDocumentHandle) {
        ASBoolean selected = false;
        sAIMatchingArt->IsSomeArtSelected(&selected);
        return selected != 0;
    });
}

jobject Java_com_quillmorph_ai_Document_getSelectedItems(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        OwnedArtSet selection(getSelectedArtSet(true));
        if (!selection.get()) return kNeutral<jobject>;
        return toJavaItemList(env, selection.get(), false);
    });
}

void Java_com_quillmorph_ai_Document_nativeSelectAll(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [](AIDocumentHandle) {
        AIArtHandle** matches = nullptr;
        int32_t count = 0;
        if (sAIMatchingArt->GetMatchingArt(&kNotFullySelected, 1, &matches, &count)) return;
        setAttributeOfBlock(matches, count, kArtSelected, kArtSelected);
    });
}

void Java_com_quillmorph_ai_Document_nativeDeselectAll(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [](AIDocumentHandle) { deselectAll(false); });
}

// The map's keys and values are checked before they are used: a wrong one raises a StringException
// after the art set is gone, rather than reaching JNI as a null object.
jobject Java_com_quillmorph_ai_Document_getMatchingItems(JNIEnv* env, jobject self, jclass itemClass, jobject map)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        commitChanges(env);
        OwnedArtSet matches;
        if (!matches.make()) return kNeutral<jobject>;
        ArtMatchSpec spec = {getArtTypeOfClass(env, itemClass), 0, 0};
        bool layersOnly = spec.type == kLayerArtType;
        if (layersOnly) spec.type = kGroupArt;
        readMatchingMap(env, map, &spec);
        if (sAIArtSet->MatchingArtSet(&spec, 1, matches.get())) return kNeutral<jobject>;
        return toJavaItemList(env, matches.get(), layersOnly);
    });
}

void Java_com_quillmorph_ai_Document_reflowText(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [](AIDocumentHandle) {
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

constexpr jsize kTripleLength = 3;

// The triples {art, dictionary, key} of `count` elements: whole triples only. A count beyond the
// array leaves Java's own bounds exception pending, and the host is not asked.
jbooleanArray Java_com_quillmorph_ai_Document_nativeCheckValidItems(JNIEnv* env, jclass, jintArray triples, jint count)
{
    return guardNative(env, kNeutral<jbooleanArray>, [&] {
        if (!triples) throw new StringException("The item array is null.");
        // A negative count is refused before anything is allocated.
        if (count < 0) throw new StringException("The item count %d is negative.", count);
        std::vector<jint> values = fromJavaArray<jint>(env, triples, count);
        std::vector<jboolean> valid(static_cast<size_t>(count / kTripleLength));
        for (size_t i = 0; i < valid.size(); ++i) {
            const jint* triple = &values[i * kTripleLength];
            valid[i] = isValidItem(triple[0], triple[1], triple[2]);
        }
        return toJavaArray(env, valid.data(), static_cast<jsize>(valid.size()));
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
    QM_NATIVE("getPageOrigin", "()Lcom/quillmorph/ai/Point;", getOrigin<&AIDocumentSuite::GetDocumentPageOrigin>),
    QM_NATIVE("setPageOrigin", "(Lcom/quillmorph/ai/Point;)V", setOrigin<&AIDocumentSuite::SetDocumentPageOrigin>),
    QM_NATIVE("getRulerOrigin", "()Lcom/quillmorph/ai/Point;", getOrigin<&AIDocumentSuite::GetDocumentRulerOrigin>),
    QM_NATIVE("setRulerOrigin", "(Lcom/quillmorph/ai/Point;)V", setOrigin<&AIDocumentSuite::SetDocumentRulerOrigin>),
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
    QM_NATIVE("redraw", "()V", onWholeArtwork<&AIDocumentSuite::RedrawDocument>),
    QM_NATIVE("undo", "()V", onWholeArtwork<&AIDocumentSuite::Undo>),
    QM_NATIVE("redo", "()V", onWholeArtwork<&AIDocumentSuite::Redo>),
    QM_NATIVE("copy", "()V", onWholeArtwork<&AIDocumentSuite::Copy>),
    QM_NATIVE("cut", "()V", onWholeArtwork<&AIDocumentSuite::Cut>),
    QM_NATIVE("paste", "()V", onWholeArtwork<&AIDocumentSuite::Paste>),
    QM_NATIVE("invalidate", "(FFFF)V", Java_com_quillmorph_ai_Document_invalidate),
    QM_NATIVE("place", "(Ljava/io/File;Z)Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Document_place),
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
