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
#include "engine/ScopedLocalRef.h"
#include "engine/TextReflow.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Document.h"

namespace {

// Carries out a script's document operations through the host's suites and tracks which document
// the host has current. Most natives receive the wrapper's handle from queryWrapped or
// changeWrapped; where a suite call takes no document, they ask for activation first, so that it
// acts on the right one. Shared globals hold the working document, the script's active document
// and a pending creation document. An execution begins by setting them and ends by resuming
// suspended documents and making the active one current. Natives that depend on the artwork's
// present state commit Java's pending changes before they ask the host.
constexpr jint kNoArtboard = -1;
// Java holds the same constant, so the build stops if the two values ever drift apart.
static_assert(kNoArtboard == com_quillmorph_ai_Document_NO_ARTBOARD);

// The caller's array must have room for three ints, in the order document handle, undo count, redo
// count.
constexpr jsize kExecutionStateLength = 3;
// Used by nativeWrite when no format handle is given or the handle yields no name. The host
// receives the format as text, so the spelling matters.
constexpr char kNativeFormatName[] = "Adobe Illustrator Any Format Writer";
constexpr int32_t kNativeFormatOptions = kFileFormatWrite;
// In a match spec the second field says which attribute bits are looked at and the third what they
// must be. Here the fully-selected bit must be clear, so partly selected art matches as well as
// unselected art.
constexpr ArtMatchSpec kNotFullySelected = {kAnyArtType, kArtFullySelected, 0};

// The attribute bit and value of one entry of a matching map: an Integer key and a Boolean value.
void readMatchingEntry(JNIEnv* env, jobject map, jobject key, ArtMatchSpec* spec)
{
    // JNI's IsInstanceOf answers true for a null object, so the null test has to come first;
    // without it a null key would pass as an Integer and fail later in the call to intValue.
    if (!key || !env->IsInstanceOf(key, gEngine->clsInteger))
        throw new StringException("The attribute map's keys must be Integer attribute bits.");
    jobject value = gEngine->callObjectMethod(env, map, gEngine->midMapGet, key);
    // As with the key, a null value counts as an instance of every class in JNI, so it is ruled
    // out separately. A key mapped to null is thus rejected like a value of a wrong class.
    bool isBoolean = value && env->IsInstanceOf(value, gEngine->clsBoolean);
    bool set = isBoolean && gEngine->callBooleanMethod(env, value, gEngine->midBooleanBooleanValue);
    // The reference goes before the check below can throw, so the failing path leaves nothing
    // behind. The boolean has already been read into a plain variable.
    if (value) env->DeleteLocalRef(value);
    if (!isBoolean) throw new StringException("The attribute map's values must be Boolean.");
    int32_t bit = gEngine->callIntMethod(env, key, gEngine->midNumberIntValue);
    // Every key adds its bit to the mask, while only a true value adds it to the wanted bits. The
    // entries 1 to true and 4 to false give a mask of 5 and wanted bits of 1: bit 1 must be set,
    // bit 4 clear, and other bits do not matter.
    spec->whichAttr |= bit;
    if (set) spec->attr |= bit;
}

// Walks the map's key set and folds each entry into the spec, which the caller has already given
// its art type. A null or empty map leaves the spec as it was, so the type alone decides the
// match.
void readMatchingMap(JNIEnv* env, jobject map, ArtMatchSpec* spec)
{
    if (!map) return;
    jobject keys = gEngine->callObjectMethod(env, map, gEngine->midMapKeySet);
    jobject iterator = gEngine->callObjectMethod(env, keys, gEngine->midSetIterator);
    // The loop needs only the iterator, which keeps what it walks alive on the Java side.
    env->DeleteLocalRef(keys);
    while (gEngine->callBooleanMethod(env, iterator, gEngine->midIteratorHasNext)) {
        jobject key = gEngine->callObjectMethod(env, iterator, gEngine->midIteratorNext);
        // An entry that is refused ends the whole walk. The references held at this point are
        // plain JNI locals with no owner to clean them up, so they are deleted by hand before the
        // exception goes on to the caller.
        try {
            readMatchingEntry(env, map, key, spec);
        } catch (...) {
            if (key) env->DeleteLocalRef(key);
            env->DeleteLocalRef(iterator);
            throw;
        }
        // Deleting the key on each round keeps the number of live local references constant,
        // however large the map is.
        if (key) env->DeleteLocalRef(key);
    }
    env->DeleteLocalRef(iterator);
}

// Sets the attribute of each art object of a host block, then gives the block back.
void setAttributeOfBlock(AIArtHandle** block, int32_t count, int32_t mask, int32_t value)
{
    // The block is a host handle, a pointer to a pointer, so it is dereferenced anew for each
    // object rather than through a saved address, which would go stale if the host moved the block
    // during a call.
    for (int32_t index = 0; index < count; ++index) sAIArt->SetArtUserAttr((*block)[index], mask, value);
    sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block));
}

// Begins a script execution from the host's current document; the array receives the document
// and the two undo counts.
void Java_com_quillmorph_ai_Document_nativeBeginExecution(JNIEnv* env, jclass, jintArray values)
{
    guardNative(env, [&] {
        if (!values) throw new StringException("The execution state array is null.");
        // Cleared first, so that a failing GetDocument, or one with no document open, leaves null
        // here and not the document of an earlier execution.
        gWorkingDocument = nullptr;
        sAIDocument->GetDocument(&gWorkingDocument);
        // A script starts out with the host's current document as its active one; the two part
        // only when a document is later activated, opened or created.
        gActiveDocument = gWorkingDocument;
        // A creation target still pending from an earlier execution must not redirect the art this
        // script makes.
        gCreationDocument = nullptr;
        int32_t undoCount = 0;
        int32_t redoCount = 0;
        sAIUndo->CountTransactions(&undoCount, &redoCount);
        const jint state[kExecutionStateLength] = {toJavaHandle(gWorkingDocument), undoCount, redoCount};
        // A shorter array leaves Java's own bounds exception pending.
        copyToJavaArray(env, values, state, kExecutionStateLength);
    });
}

// Counterpart of nativeBeginExecution. It leaves the host on the document the script last made
// active, which need not be the one it was working in at the end.
void Java_com_quillmorph_ai_Document_endExecution(JNIEnv* env, jclass)
{
    guardNative(env, [&] {
        // Resuming comes before the switch, so that whichever document is current after it, the
        // last step still decides where the host ends up.
        resumeSuspendedDocuments();
        makeDocumentCurrent(gActiveDocument);
    });
}

// Switches the host to this document and records it either as the active document or as the
// pending target for new art, according to forCreation. The handle is read without activation
// because the switch is made here, with the caller's choice of focus.
void Java_com_quillmorph_ai_Document_nativeActivate(JNIEnv* env, jobject document, jboolean focus,
                                                     jboolean forCreation)
{
    changeWrapped(env, document, getDocumentHandle, Activation::None, [&](AIDocumentHandle handle) {
        if (handle == gWorkingDocument) return;
        // The switch precedes the record, so an exception raised by it leaves the globals naming
        // the documents they named before.
        makeDocumentCurrent(handle, focus);
        (forCreation ? gCreationDocument : gActiveDocument) = handle;
    });
}

// This and the next native only read a global and call no host suite, so they run without the
// guard that wraps the others.
jint Java_com_quillmorph_ai_Document_nativeGetActiveDocumentHandle(JNIEnv*, jclass)
{
    return toJavaHandle(gActiveDocument);
}

jint Java_com_quillmorph_ai_Document_nativeGetWorkingDocumentHandle(JNIEnv*, jclass)
{
    return toJavaHandle(gWorkingDocument);
}

// Opens a file as a document and returns its handle. The tail of the function's name is JNI's
// encoding of the parameter types, which tells the two nativeCreate overloads apart.
jint Java_com_quillmorph_ai_Document_nativeCreate__Ljava_io_File_2II(JNIEnv* env, jclass, jobject file, jint colorModel,
                                                                      jint dialogStatus)
{
    return guardNative(env, kNeutral<jint>, [&]() -> jint {
        PlatformFileSpec spec;
        if (!fromJavaFile(env, file, &spec)) return 0;
        HostFilePath path(spec);
        // Success is judged by this handle and not by the result of Open: it starts as null and
        // stays so when nothing was opened.
        AIDocumentHandle document = nullptr;
        sAIDocumentList->Open(path.hostPath(), colorModel, dialogStatus, true, &document);
        // The global follows the host to the document just opened. With none opened it keeps its
        // old value, since the host has not moved. The active document is left alone; changing
        // that is up to nativeActivate.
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
        // Points are only the fallback: the query overwrites them with the ruler units of the
        // current document, so a new document takes over the units in use.
        int32_t units = kPointsUnits;
        sAIDocument->GetDocumentRulerUnits(&units);
        // The fields are filled by position, so any change to the order of the settings struct
        // must be repeated here.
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
                            // With no current layer the script gets null, and no wrapper is made
                            // around an empty handle.
                            return layer ? wrapLayerHandle(env, layer, document) : kNeutral<jobject>;
                        });
}

jint Java_com_quillmorph_ai_Document_getActiveViewHandle(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        AIDocumentViewHandle view = nullptr;
        // Index zero is the active view, the same one that isAtShownCenter takes its zoom from.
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
    // The neutral result here is kNoArtboard and not the usual zero, because zero is a real index:
    // it would name the first artboard.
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
    // The suite function is a template argument, so each use is an ordinary function whose address
    // can stand in kMethods; a function taking the pointer at run time would not fit JNI's fixed
    // parameters.
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>, [&](AIDocumentHandle) {
        RealPoint origin = {0, 0};
        (sAIDocument->*query)(&origin);
        return toJavaPoint(env, origin);
    });
}

// Mirrors getOrigin. The host's setters take a pointer to a const point, a different member type
// from the getters, hence a template of its own.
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
        // Zeroed beforehand, so a setup the host cannot supply reads as a size of 0 by 0 and not
        // as stray memory.
        DocumentSetup setup = {};
        sAIDocument->GetDocumentSetup(&setup);
        return toJavaSize(env, setup.width, setup.height);
    });
}

void Java_com_quillmorph_ai_Document_setSize(JNIEnv* env, jobject self, jdouble width, jdouble height)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        DocumentSetup setup = {};
        // The host takes the setup only as a whole. Reading it first keeps its other fields;
        // without this step they would all be written back as zero along with the new size.
        sAIDocument->GetDocumentSetup(&setup);
        setup.width = static_cast<float>(width);
        setup.height = static_cast<float>(height);
        sAIDocument->SetDocumentSetup(&setup);
    });
}

jint Java_com_quillmorph_ai_Document_nativeGetColormodel(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jint>, [](AIDocumentHandle) {
        // Stays at -1 when the host does not answer, and the sign survives the widening from 16
        // bits to Java's int.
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
        // The comparison reduces the host's boolean to exactly 0 or 1, which is what a Java
        // boolean must hold.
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
        // The location passes through three forms: the host's own path object, the platform's file
        // spec, then a Java File.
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
        // A failure is reported as 0, which nativeWrite in turn reads as no format chosen and
        // answers with the native one.
        return sAIDocument->GetDocumentFileFormat(&format) ? 0 : toJavaHandle(format);
    });
}

void Java_com_quillmorph_ai_Document_nativeSetFileFormat(JNIEnv* env, jobject self, jint format)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [format](AIDocumentHandle) {
        // Any nonzero result is a refusal. It is raised as an exception, so a script does not go
        // on to save in the belief that its format was accepted.
        if (sAIDocument->SetDocumentFileFormat(fromJavaHandle<AIFileFormatHandle>(format)))
            throw new StringException("Cannot set file format on document");
    });
}

// The dictionary reference is not released here: it passes to Java as a bare handle, and the
// Dictionary class has a nativeRelease for giving one back.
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
                            // Starts as false, so a check that itself fails counts as invalid. The
                            // handle is read without activation, because a document that may
                            // already be closed cannot first be made current in order to ask about
                            // it.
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
        // A zero result means the host really closed the document. After any other, for instance a
        // cancelled close, the document is still open and what is recorded about it must remain.
        if (!sAIDocumentList->Close(document)) forgetDocument(document);
    });
}

// Writes the document to a file in the given format, returning false when the file cannot be
// converted or the host refuses the write. A format of 0 selects the native format.
jboolean Java_com_quillmorph_ai_Document_nativeWrite(JNIEnv* env, jobject self, jobject file, jint format, jboolean ask)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jboolean>, [&](AIDocumentHandle) {
        // The host writes its own copy of the artwork, so changes still waiting on the Java side
        // would otherwise be absent from the file.
        commitChanges(env);
        const char* name = nullptr;
        int32_t options = 0;
        AIFileFormatHandle handle = fromJavaHandle<AIFileFormatHandle>(format);
        if (handle) {
            sAIFileFormat->GetFileFormatName(handle, &name);
            sAIFileFormat->GetFileFormatOptions(handle, &options);
        }
        // Catches both a missing format handle and a handle whose name lookup gave nothing. The
        // options are replaced together with the name, so that they describe the format actually
        // written.
        if (!name) {
            name = kNativeFormatName;
            options = kNativeFormatOptions;
        }
        // The caller's wish overrides what the format registered: asking clears the suppress bit,
        // not asking sets it, and the other option bits pass through unchanged.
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
    // The six rows of kMethods from redraw to paste are instances of this one template. Committing
    // happens inside the lambda, once the document is current, and before the operation, so that
    // an undo or a copy meets the script's latest changes.
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        commitChanges(env);
        (sAIDocument->*operation)();
    });
}

void Java_com_quillmorph_ai_Document_invalidate(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat width,
                                                jfloat height)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [&](AIDocumentHandle) {
        // Position and size become two opposite corners: x 10, y 20, width 30 and height 40 give
        // 10, 20, 40, 60.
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
        // The wrapper owns the set and gives it up on every way out, which is why the list is
        // built while it is still in scope.
        OwnedArtSet selection(getSelectedArtSet(true));
        if (!selection.get()) return kNeutral<jobject>;
        // The last argument is the layers-only flag, which getMatchingItems sets for layer
        // queries; here items of all kinds are wanted.
        return toJavaItemList(env, selection.get(), false);
    });
}

void Java_com_quillmorph_ai_Document_nativeSelectAll(JNIEnv* env, jobject self)
{
    changeWrapped(env, self, getDocumentHandle, Activation::Activate, [](AIDocumentHandle) {
        AIArtHandle** matches = nullptr;
        int32_t count = 0;
        // Art that is already fully selected is left out, so it is not touched again. On an error
        // there is no block to give back, hence the plain return.
        if (sAIMatchingArt->GetMatchingArt(&kNotFullySelected, 1, &matches, &count)) return;
        // Ownership of the block moves with this call; it must not be used afterwards, since the
        // helper disposes of it.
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
        // Matching runs on the host's attributes, so what the script has changed has to reach the
        // host first.
        commitChanges(env);
        OwnedArtSet matches;
        if (!matches.make()) return kNeutral<jobject>;
        ArtMatchSpec spec = {getArtTypeOfClass(env, itemClass), 0, 0};
        // The host stores layers as groups and has no layer type to match by. A query for layers
        // therefore asks for groups, and the flag kept here makes the list drop the groups that
        // are not layers.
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
        // Resuming lets the host lay out the text that has been waiting, and suspending again
        // restores the state the script runs in. In the reverse order reflow would stay on for the
        // rest of the script.
        sAIDocument->ResumeTextReflow();
        sAIDocument->SuspendTextReflow();
    });
}

// An item in the art tree is valid while the host knows its art; one held in a dictionary while the
// dictionary holds the same art under its key.
jboolean isValidItem(jint art, jint dictionary, jint key)
{
    AIArtHandle handle = fromJavaHandle<AIArtHandle>(art);
    // A zero dictionary handle means the item lives in the art tree, and the key is then ignored.
    if (!dictionary) return sAIArt->ValidArt(handle, false) ? JNI_TRUE : JNI_FALSE;
    AIArtHandle held = nullptr;
    bool holds = sAIDictionary->GetArtEntry(fromJavaHandle<AIDictionaryRef>(dictionary), fromJavaHandle<AIDictKey>(key),
                                            &held) == kNoErr;
    // Finding an entry is not enough: the key may since have been given other art, and then the
    // old item is no longer the one held.
    return holds && held == handle ? JNI_TRUE : JNI_FALSE;
}

// Each item takes three consecutive ints, in the order isValidItem expects them.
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
        // The count is in ints, not items, and the division drops an incomplete tail: a count of 7
        // gives 2 results and ignores the last int, while a count below 3 gives an empty array.
        std::vector<jboolean> valid(static_cast<size_t>(count / kTripleLength));
        for (size_t i = 0; i < valid.size(); ++i) {
            // Item 1 starts at index 3 and reads the values 3, 4 and 5.
            const jint* triple = &values[i * kTripleLength];
            valid[i] = isValidItem(triple[0], triple[1], triple[2]);
        }
        return toJavaArray(env, valid.data(), static_cast<jsize>(valid.size()));
    });
}

// Shapes. Each construction places its path where the host puts new art, so the creation point is
// taken only for what it makes current and checks: the pending creation document, else the active
// one, with a layer that takes new art. The path is wrapped for this document all the same.
template <class Construct>
jobject createShape(JNIEnv* env, jobject self, Construct construct)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIDocumentHandle document) {
                            // Only gives getCreationPoint somewhere to write; nothing reads it
                            // afterwards.
                            PaintOrder order = PaintOrder::Above;
                            getCreationPoint(&order, nullptr);
                            AIArtHandle art = nullptr;
                            // Runs once the creation point has settled the current document and
                            // layer, because the host puts the new path there. The callers convert
                            // their Java arguments inside this call too, so a conversion that
                            // throws does so before any art exists.
                            construct(&art);
                            return wrapArtHandle(env, art, document, true);
                        });
}

// Closed shapes run the host's positive way round.
constexpr ASBoolean kNotReversed = false;

// The constructions from a rectangle, which the host takes edge by edge.
using RectangleConstruction = ASErr (*AIShapeConstructionSuite::*)(ASReal, ASReal, ASReal, ASReal, ASBoolean,
                                                                   AIArtHandle*);

// Serves the constructions that need nothing but a rectangle and share one signature, so that only
// the member pointer differs. Rounded rectangles take radii as well and go to createShape
// directly.
jobject createFromRectangle(JNIEnv* env, jobject self, jobject rectangle, RectangleConstruction construction)
{
    return createShape(env, self, [&](AIArtHandle* art) {
        RealRect rect = {};
        fromJavaRectangle(env, rectangle, &rect);
        (sAIShapeConstruction->*construction)(rect.top, rect.left, rect.bottom, rect.right, kNotReversed, art);
    });
}

jobject Java_com_quillmorph_ai_Document_nativeCreateRectangle(JNIEnv* env, jobject self, jobject rectangle)
{
    return createFromRectangle(env, self, rectangle, &AIShapeConstructionSuite::NewRect);
}

jobject Java_com_quillmorph_ai_Document_nativeCreateRoundRectangle(JNIEnv* env, jobject self, jobject rectangle,
                                                                   jobject radius)
{
    return createShape(env, self, [&](AIArtHandle* art) {
        RealRect rect = {};
        RealSize size = {};
        fromJavaRectangle(env, rectangle, &rect);
        fromJavaSize(env, radius, &size);
        // The edges go in the order top, left, bottom, right, unlike the usual x before y, and all
        // are plain reals, so the compiler would not notice a swap. The corner's horizontal radius
        // comes before the vertical one.
        sAIShapeConstruction->NewRoundedRect(rect.top, rect.left, rect.bottom, rect.right, size.width, size.height,
                                             kNotReversed, art);
    });
}

jobject Java_com_quillmorph_ai_Document_nativeCreateOval(JNIEnv* env, jobject self, jobject rectangle,
                                                         jboolean circumscribed)
{
    // An inscribed oval touches the sides from within, while a circumscribed one passes through
    // the corners. For a square of side 2 that means a radius of 1 against about 1.41.
    return createFromRectangle(env, self, rectangle,
                               circumscribed ? &AIShapeConstructionSuite::NewCircumscribedOval
                                             : &AIShapeConstructionSuite::NewInscribedOval);
}

jobject Java_com_quillmorph_ai_Document_nativeCreateRegularPolygon(JNIEnv* env, jobject self, jobject center,
                                                                   jint sides, jfloat radius)
{
    return createShape(env, self, [&](AIArtHandle* art) {
        RealPoint at = {0, 0};
        fromJavaPoint(env, center, &at);
        // The host's count of sides is 16 bits wide, so Java's int goes through the shared
        // conversion and not a bare cast.
        sAIShapeConstruction->NewRegularPolygon(toHostInt16(sides), at.x, at.y, radius, kNotReversed, art);
    });
}

jobject Java_com_quillmorph_ai_Document_nativeCreateStar(JNIEnv* env, jobject self, jobject center, jint points,
                                                         jfloat radius1, jfloat radius2)
{
    return createShape(env, self, [&](AIArtHandle* art) {
        RealPoint at = {0, 0};
        fromJavaPoint(env, center, &at);
        sAIShapeConstruction->NewStar(toHostInt16(points), at.x, at.y, radius1, radius2, kNotReversed, art);
    });
}

jobject Java_com_quillmorph_ai_Document_nativeCreateSpiral(JNIEnv* env, jobject self, jobject firstArcCenter,
                                                           jobject start, jfloat decayPercent, jint quarterTurns,
                                                           jboolean clockwise)
{
    return createShape(env, self, [&](AIArtHandle* art) {
        RealPoint center = {0, 0};
        RealPoint from = {0, 0};
        fromJavaPoint(env, firstArcCenter, &center);
        fromJavaPoint(env, start, &from);
        // Quarter turns count steps of 90 degrees, so 8 of them make two full turns. A spiral is
        // an open path, so its direction is the caller's choice and not the fixed one of the
        // closed shapes.
        sAIShapeConstruction->NewSpiral(center.x, center.y, from.x, from.y, decayPercent, toHostInt16(quarterTurns),
                                        clockwise, art);
    });
}

// Hit tests. Java's hit types are the host's, with three of Java's own: no hit, and for text
// frames, the part that was hit above a base.
constexpr jint kAllOutlinesRequest = 4;
// toJavaHitType and toHostHitRequest both compare against this value, so it has to agree with the
// constant Java sends.
static_assert(kAllOutlinesRequest == com_quillmorph_ai_Document_HIT_ALL_OUTLINES);
// Lies below the hit types that count as hits, which lets nativeHitTest drop a miss with a single
// comparison.
constexpr jint kNoHit = -1;
// Part 2 of a text frame, for example, reaches Java as 12, so it is not mistaken for the plain hit
// type 2.
constexpr jint kTextPartBase = 10;

// The host knows Java's request for every item's outlines only as its request for everything in
// every item, insides too: the native leaves those out afterwards.
int32_t toHostHitRequest(jint request) { return request == kAllOutlinesRequest ? kAllArtHitRequest : request; }

// A hit belongs to the host, which drops it at the next hit test: the native holds a reference on it
// while it reads it, and gives back only one it took.
class HitReference {
public:
    // The outcome of AddRef is remembered because a Release without a matching AddRef would take
    // away a reference held by someone else.
    explicit HitReference(AIHitRef hit) : hit(hit), taken(sAIHitTest->AddRef(hit) == kNoErr) {}
    ~HitReference()
    {
        if (taken) sAIHitTest->Release(hit);
    }
    // A copy would release the same reference a second time, so copying is ruled out.
    HitReference(const HitReference&) = delete;
    HitReference& operator=(const HitReference&) = delete;

private:
    AIHitRef hit;
    bool taken;
};

// Art that shows its centre point is hit there, rather than in its inside, within the tolerance in
// screen pixels: in artwork units at the active view's zoom.
bool isAtShownCenter(AIArtHandle art, const RealPoint& point, float tolerance)
{
    // Stays false if the host cannot answer, so such art is treated as showing no centre.
    ASBoolean shown = false;
    sAIArt->GetArtCenterPointVisible(art, &shown);
    if (!shown) return false;
    AIDocumentViewHandle view = nullptr;
    sAIDocumentView->GetNthDocumentView(0, &view);
    // If the zoom cannot be read, 1 remains, and a screen pixel then counts as one artwork unit.
    ASReal zoom = 1;
    sAIDocumentView->GetZoom(view, &zoom);
    RealRect bounds = {};
    sAIArt->GetArtBounds(art, nullptr, kItemBounds, &bounds);
    const RealPoint center = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    // Dividing keeps the target equally large on screen: a tolerance of 4 pixels is 2 units at a
    // zoom of 2, and 8 units at a zoom of 0.5.
    return sAIRealMath->RealPointClose(&center, &point, tolerance / zoom);
}

// The first rule that applies decides, the first going by the art's type: a text frame tells its part
// whatever was asked.
jint toJavaHitType(AIHitRef hit, const HitData& data, jint request, const RealPoint& point, float tolerance)
{
    const jint type = data.type;
    // The part is read from the hit itself and not from its data, so the caller must still hold
    // its reference on the hit here.
    if (queryArtType(data.art) == kTextFrameArt) {
        int32_t part = kTextFrameNoPart;
        sAITextFrameHit->GetPart(hit, &part);
        // A text frame hit outside any of its parts keeps the plain type, even when only outlines
        // were asked for.
        return part != kTextFrameNoPart ? part + kTextPartBase : type;
    }
    // Relies on the order of the host's hit types: those up to kSegmentHit lie on the outline, and
    // later ones, such as the fill, do not. This is where the insides let in by the wider host
    // request are taken out again.
    if (request == kAllOutlinesRequest) return type > kSegmentHit ? kNoHit : type;
    // Only a fill hit can turn into a centre hit; an outline hit close to the centre remains an
    // outline hit.
    if (type == kFillHit && isAtShownCenter(data.art, point, tolerance)) return kCenterHit;
    return type;
}

jobject toJavaHitResult(JNIEnv* env, jint type, const HitData& data, AIDocumentHandle document)
{
    // Both references are scoped, so they are released even if creating the result object throws.
    ScopedLocalRef<jobject> item(env, wrapArtHandle(env, data.art, document));
    ScopedLocalRef<jobject> at(env, toJavaPoint(env, data.point));
    return gEngine->newObject(env, gEngine->clsHitResult, gEngine->ctorHitResult, type, item.get(),
                              static_cast<jint>(data.segment), static_cast<jdouble>(data.parameter), at.get());
}

// A null item tests the whole document, so all of Java's pending changes go first.
jobject Java_com_quillmorph_ai_Document_nativeHitTest(JNIEnv* env, jobject self, jobject point, jint request,
                                                      jfloat tolerance, jobject item)
{
    return queryWrapped(env, self, getDocumentHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIDocumentHandle document) -> jobject {
                            RealPoint where = {0, 0};
                            fromJavaPoint(env, point, &where);
                            // Read without activation, since the document of this wrapper has
                            // already been made current and must stay so for the test.
                            AIArtHandle art = getArtHandle(env, item, Activation::None);
                            // With an item given, only its own changes can affect the result, so
                            // the rest stay pending.
                            if (item)
                                commitArt(env, art, false, true);
                            else
                                commitChanges(env);
                            AIHitRef hit = nullptr;
                            if (sAIHitTest->HitTest(art, &where, tolerance, toHostHitRequest(request), &hit))
                                return nullptr;
                            // Taken before the first look at the hit and held until the lambda
                            // returns, which covers the text part query and the building of the
                            // result.
                            HitReference reference(hit);
                            HitData data = {};
                            // A test that succeeds may still have hit nothing, so IsHit is asked
                            // first and the data is read only for a real hit.
                            if (!sAIHitTest->IsHit(hit) || sAIHitTest->GetHitData(hit, &data)) return nullptr;
                            const jint type = toJavaHitType(hit, data, request, where, tolerance);
                            // Also turns a hit on an inside, rejected by toJavaHitType for an
                            // outlines request, into null, so Java sees it as no hit at all.
                            return type <= kNoHit ? nullptr : toJavaHitResult(env, type, data, document);
                        });
}

// JNI binds each row by name and signature, so both must match the Java declaration exactly or
// registration fails. The two nativeCreate rows differ only by signature. A native that is static
// in Java takes a class as its second parameter, an instance one the object itself.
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
    QM_NATIVE("nativeCreateRectangle", "(Lcom/quillmorph/ai/Rectangle;)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateRectangle),
    QM_NATIVE("nativeCreateRoundRectangle",
              "(Lcom/quillmorph/ai/Rectangle;Lcom/quillmorph/ai/Size;)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateRoundRectangle),
    QM_NATIVE("nativeCreateOval", "(Lcom/quillmorph/ai/Rectangle;Z)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateOval),
    QM_NATIVE("nativeCreateRegularPolygon", "(Lcom/quillmorph/ai/Point;IF)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateRegularPolygon),
    QM_NATIVE("nativeCreateStar", "(Lcom/quillmorph/ai/Point;IFF)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateStar),
    QM_NATIVE("nativeCreateSpiral",
              "(Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ)Lcom/quillmorph/ai/Path;",
              Java_com_quillmorph_ai_Document_nativeCreateSpiral),
    QM_NATIVE("nativeHitTest",
              "(Lcom/quillmorph/ai/Point;IFLcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/HitResult;",
              Java_com_quillmorph_ai_Document_nativeHitTest),
};

}  // namespace

// Stands outside the unnamed namespace because it is the way in from other files. The table it
// returns can refer to kMethods after the call, since that array lives as long as the program.
NativeTable ai_Document_natives() { return QM_NATIVE_TABLE(kMethods); }
