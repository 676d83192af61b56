// Host events on their way to Java. Each callback calls exactly one Java method, hands back what
// the host needs from its answer, and never lets a failure out: a host query that fails before
// Java is called answers its error, anything after it is reported, logged and answered 'EXPT'.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/HandleConversion.h"
#include "engine/HostCallbackFrame.h"
#include "engine/DocumentSwitch.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"
#include "sdk/AIMessages.h"

// Free functions, those that read handles from wrappers among them, reach the cached ids and the
// call helpers through this pointer. They do not test it for null, so it must be set before they
// run.
QuillmorphEngine* gEngine = nullptr;

namespace {

// Room for the type name and its terminator, so at most 63 characters reach Java.
constexpr size_t kNotifierTypeSize = 64;
constexpr char kParametersContextKey[] = "context";

// The host sends a handful of tool selectors, many times a second while the mouse moves: each
// becomes a Java string once, by the byte-array conversion, and that string (Java's strings do not
// change) goes with every later event of the selector. A host that sends more selectors than the
// table holds has the others converted afresh, into the callback's local frame.
class SelectorStrings {
public:
    // The result may be a global reference from the table or a local one, so the caller must not
    // delete it.
    jstring get(JNIEnv* env, const char* selector)
    {
        // The stored std::string is compared with the selector's text, not its address, so equal
        // selectors in different buffers share one entry.
        for (const auto& known : strings)
            if (known.first == selector) return known.second;
        jstring made = toJavaString(env, selector);
        // Once 32 selectors are kept, a 33rd different one gets this local string on each event,
        // and it goes when the callback's frame ends.
        if (strings.size() >= kMaxSelectors) return made;
        // The local reference ends with the callback's frame, so only a global one can be used by
        // later events.
        auto kept = static_cast<jstring>(env->NewGlobalRef(made));
        strings.emplace_back(selector, kept);
        return kept;
    }

private:
    static constexpr size_t kMaxSelectors = 32;
    // Each entry owns a copy of the selector's text, so the host's buffer need not outlive the
    // event.
    std::vector<std::pair<std::string, jstring>> strings;
};

// One table serves all tool events and has no lock, so get must not run on two threads at once.
SelectorStrings toolSelectors;

// The result type is deduced from kExceptionErr, so work must answer an ASErr. An error that work
// returns goes to the host unchanged and is neither reported nor logged; only thrown failures take
// that route and become kExceptionErr.
template <class Work>
ASErr runMessageCallback(QuillmorphEngine* engine, Work work)
{
    return runInHostCallbackFrame(engine, kExceptionErr, work);
}

// A Java int[] of the values, or null for none.
jintArray toJavaIntArray(JNIEnv* env, const std::vector<jint>& values)
{
    // An empty vector still gives an array, of length 0. Callers that mean "nothing selected" pass
    // null themselves.
    jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
    // If the allocation failed, an exception is pending and the array is null, so this has to come
    // before the copy into it.
    QuillmorphEngine::throwPendingException(env);
    env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}

// The current document, wrapped; its query's error is the callback's answer.
ASErr wrapCurrentDocument(JNIEnv* env, jobject* wrapper)
{
    AIDocumentHandle document = nullptr;
    // On an error the wrapper stays as the caller set it, and the caller returns before using it.
    if (ASErr error = sAIDocument->GetDocument(&document)) return error;
    *wrapper = wrapDocumentHandle(env, document);
    return kNoErr;
}

// The pair a selected art object adds to the selection event: itself and the handle it had when it
// was stamped (0 when unchanged). The stamp then holds the current handle. Unstamped art adds
// nothing.
void collectStampedPair(AIArtHandle art, std::vector<jint>& pairs)
{
    // For example, art stamped 500 whose handle is now 620 adds 620, 500 and is stamped 620; if
    // nothing changes before the next event, it adds 620, 0.
    AIDictionaryRef dictionary = nullptr;
    if (sAIArt->GetDictionary(art, &dictionary)) return;
    AIDictKey key = gEngine->artHandleKey;
    if (sAIDictionary->IsKnown(dictionary, key)) {
        jint current = toJavaHandle(art);
        int32_t stamp = 0;
        // A stamp that cannot be read leaves 0 here and counts as changed: the current handle is
        // written, and the pair's second value is still 0.
        bool unchanged = sAIDictionary->GetIntegerEntry(dictionary, key, &stamp) == kNoErr && stamp == current;
        // Without the new stamp, the next event would report the same old handle as a change
        // again.
        if (!unchanged) sAIDictionary->SetIntegerEntry(dictionary, key, current);
        pairs.push_back(current);
        pairs.push_back(unchanged ? 0 : stamp);
    }
    // Reached for stamped and unstamped art alike, so the reference obtained from GetDictionary is
    // given back either way.
    sAIDictionary->Release(dictionary);
}

// The selected art as a host block, copied out before the block is given back.
ASErr takeSelectedArt(std::vector<AIArtHandle>* selected, bool* any)
{
    // The result comes in two parts: the handles, and whether the count was above zero. Callers
    // use the second to choose between an array and null.
    AIArtHandle** block = nullptr;
    int32_t count = 0;
    if (ASErr error = sAIMatchingArt->GetSelectedArt(&block, &count)) return error;
    *any = count > 0;
    if (!block) return kNoErr;
    // The block is a pointer to a pointer, so one dereference gives the first handle. The copy
    // must precede the disposal, and with the block gone early, a failure in later Java work
    // cannot leave it behind.
    selected->assign(*block, *block + count);
    return sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block));
}

// Undo and redo differ only in the Java method. Both levels are read before the document is
// wrapped, so a failed count ends the callback before that work.
ASErr deliverUndoEvent(QuillmorphEngine* engine, jmethodID method)
{
    return runMessageCallback(engine, [&](JNIEnv* env) {
        int32_t undoLevel = 0;
        int32_t redoLevel = 0;
        if (ASErr error = sAIUndo->CountTransactions(&undoLevel, &redoLevel)) return error;
        jobject document = nullptr;
        if (ASErr error = wrapCurrentDocument(env, &document)) return error;
        engine->callVoidMethod(env, document, method, undoLevel, redoLevel);
        return kNoErr;
    });
}

}  // namespace

// The stamps are brought up to date while the pairs are gathered, before Java is called. Three
// selected objects of which two are stamped give an array of four ints.
ASErr QuillmorphEngine::selectionChanged()
{
    return runMessageCallback(this, [&](JNIEnv* env) {
        std::vector<AIArtHandle> selected;
        bool any = false;
        if (ASErr error = takeSelectedArt(&selected, &any)) return error;
        std::vector<jint> pairs;
        for (AIArtHandle art : selected) collectStampedPair(art, pairs);
        // Null tells Java that nothing is selected; an empty array says that art is selected but
        // none of it carries a stamp.
        jintArray array = any ? toJavaIntArray(env, pairs) : nullptr;
        int32_t undoLevel = 0;
        int32_t redoLevel = 0;
        if (ASErr error = sAIUndo->CountTransactions(&undoLevel, &redoLevel)) return error;
        jobject document = nullptr;
        if (ASErr error = wrapCurrentDocument(env, &document)) return error;
        callVoidMethod(env, document, midDocumentOnSelectionChanged, array, undoLevel, redoLevel);
        return kNoErr;
    });
}

// The wrapper is made from the handle the host passed, not from the current document, which may be
// a different one.
ASErr QuillmorphEngine::documentClosed(void* document)
{
    // Done outside the guarded frame and before Java runs, so the records are dropped even when
    // the Java call fails.
    forgetDocument(static_cast<AIDocumentHandle>(document));
    return runMessageCallback(this, [&](JNIEnv* env) {
        jobject wrapper = wrapDocumentHandle(env, static_cast<AIDocumentHandle>(document));
        callVoidMethod(env, wrapper, midDocumentOnClosed);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::afterUndo() { return deliverUndoEvent(this, midDocumentOnUndo); }

ASErr QuillmorphEngine::afterRedo() { return deliverUndoEvent(this, midDocumentOnRedo); }

// Gathers plain handles, one int for each selected object, and neither reads nor writes stamps:
// three objects give three ints, not the pairs of a selection event.
ASErr QuillmorphEngine::beforeClear()
{
    return runMessageCallback(this, [&](JNIEnv* env) {
        AIDocumentHandle document = nullptr;
        if (ASErr error = sAIDocument->GetDocument(&document)) return error;
        // With no document open there is no wrapper to notify, and that counts as success.
        if (!document) return kNoErr;
        std::vector<AIArtHandle> selected;
        bool any = false;
        if (ASErr error = takeSelectedArt(&selected, &any)) return error;
        std::vector<jint> handles;
        for (AIArtHandle art : selected) handles.push_back(toJavaHandle(art));
        jintArray array = any ? toJavaIntArray(env, handles) : nullptr;
        jobject wrapper = nullptr;
        if (ASErr error = wrapCurrentDocument(env, &wrapper)) return error;
        callVoidMethod(env, wrapper, midDocumentOnClear, array);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::afterRevert()
{
    return runMessageCallback(this, [&](JNIEnv* env) {
        ASBoolean modified = false;
        if (ASErr error = sAIDocument->GetDocumentModified(&modified)) return error;
        // A document that still counts as modified is not announced as reverted; the host gets
        // success and Java is not called.
        if (modified) return kNoErr;
        jobject wrapper = nullptr;
        if (ASErr error = wrapCurrentDocument(env, &wrapper)) return error;
        callVoidMethod(env, wrapper, midDocumentOnRevert);
        return kNoErr;
    });
}

// The message pointer is cast without a check, so the caller must pass an AIToolMessage; the other
// message callbacks rely on their own types in the same way.
ASErr QuillmorphEngine::toolHandleEvent(const char* selector, void* message)
{
    auto* tool = static_cast<AIToolMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        // The event pointer may be null, in which case Java sees no modifiers.
        jint modifiers = tool->event ? tool->event->modifiers : 0;
        jstring selectorText = toolSelectors.get(env, selector);
        jint cursor = callStaticIntMethod(env, clsTool, midToolOnHandleEvent, toJavaHandle(tool->tool), selectorText,
                                          static_cast<double>(tool->cursor.x), static_cast<double>(tool->cursor.y),
                                          static_cast<jint>(tool->pressure), modifiers);
        // An answer of 0 leaves the cursor as it is; any other value is handed to the plugin as
        // the cursor to set.
        if (cursor && gPlugin) gPlugin->setCursor(cursor);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::liveEffectEditParameters(void* message)
{
    auto* edit = static_cast<AILiveEffectEditMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        // The preview flag is compared with 0 first, so any non-zero value reaches Java as 1.
        callStaticVoidMethod(env, clsLiveEffect, midLiveEffectOnEditParameters, toJavaHandle(edit->effect),
                             toJavaHandle(edit->parameters), toJavaHandle(edit->context),
                             static_cast<jboolean>(edit->allowPreview != 0));
        // Runs after Java returns, so the host is told to update once the edit has been made; a
        // failure thrown by the Java call skips it.
        sAILiveEffect->UpdateParameters(edit->context);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::liveEffectCalculate(void* message)
{
    auto* go = static_cast<AILiveEffectGoMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        jobject item = wrapArtHandle(env, go->art);
        jint result = callStaticIntMethod(env, clsLiveEffect, midLiveEffectOnCalculate, toJavaHandle(go->effect),
                                          toJavaHandle(go->parameters), item);
        // Java's answer replaces the art in the host's message. When the call throws, this line is
        // not reached and the message keeps the art it came with.
        go->art = fromJavaHandle<AIArtHandle>(result);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::liveEffectGetInputType(void* message)
{
    auto* input = static_cast<AILiveEffectInputTypeMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        jobject item = wrapArtHandle(env, input->art);
        // The mask is stored in the message only after Java has answered, so a failure leaves the
        // field as the host set it.
        input->typeMask = callStaticIntMethod(env, clsLiveEffect, midLiveEffectOnGetInputType,
                                              toJavaHandle(input->effect), toJavaHandle(input->parameters), item);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::menuItemExecute(void* message)
{
    auto* menu = static_cast<AIMenuMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsMenuItem, midMenuItemOnSelect, toJavaHandle(menu->menuItem));
        return kNoErr;
    });
}

// The three states cross as the ints the caller supplies, with no conversion to booleans here.
ASErr QuillmorphEngine::menuItemUpdate(void* message, int32_t inArtwork, int32_t isSelected, int32_t isTrue)
{
    auto* menu = static_cast<AIMenuMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsMenuItem, midMenuItemOnUpdate, toJavaHandle(menu->menuItem), inArtwork,
                             isSelected, isTrue);
        return kNoErr;
    });
}

ASErr QuillmorphEngine::timerExecute(void* message)
{
    auto* timer = static_cast<AITimerMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsTimer, midTimerOnExecute, toJavaHandle(timer->timer));
        return kNoErr;
    });
}

// The document is the recorded working one; the host is not asked. After forgetDocument has
// cleared that record, Java receives 0.
ASErr QuillmorphEngine::annotatorDraw(void* message)
{
    auto* annotation = static_cast<AIAnnotatorMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        // Java is told the annotator, the port, the view and then the working document.
        callStaticVoidMethod(env, clsAnnotator, midAnnotatorOnDraw, toJavaHandle(annotation->annotator),
                             toJavaHandle(annotation->port), toJavaHandle(annotation->view),
                             toJavaHandle(gWorkingDocument));
        return kNoErr;
    });
}

ASErr QuillmorphEngine::annotatorInvalidate(void* message)
{
    auto* annotation = static_cast<AIAnnotatorMessage*>(message);
    return runMessageCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsAnnotator, midAnnotatorOnInvalidate, toJavaHandle(annotation->annotator));
        return kNoErr;
    });
}

ASErr QuillmorphEngine::callOnHandleEvent(int event)
{
    return runMessageCallback(this, [&](JNIEnv* env) {
        callStaticVoidMethod(env, clsQuillmorphEngine, midQuillmorphEngineOnHandleEvent, event);
        return kNoErr;
    });
}

void QuillmorphEngine::callOnNotify(JNIEnv* env, jobject handler, ADMNotifierRef notifier)
{
    char type[kNotifierTypeSize] = {};
    sADMNotifier->GetNotifierType(notifier, type, sizeof(type));
    // Ends the text even if the host filled all 64 bytes, since NewStringUTF reads up to a
    // terminator.
    type[sizeof(type) - 1] = '\0';
    callOnNotify(env, handler, type);
}

// No callback frame is opened here, so a failure thrown while the string is made travels to the
// caller.
void QuillmorphEngine::callOnNotify(JNIEnv* env, jobject handler, const char* notifierType)
{
    env = resolveEnv(env);
    jstring type = env->NewStringUTF(notifierType);
    throwPendingException(env);
    callVoidMethodReport(env, handler, midNotificationHandlerOnNotify, type);
    // Without a local frame of its own, the method must drop the string itself, or repeated
    // notifications would pile up references in the caller's frame.
    env->DeleteLocalRef(type);
}

// Java learns of a destroy through the same onNotify method as other notifications, told apart
// only by the type string.
void QuillmorphEngine::callOnDestroy(JNIEnv* env, jobject handler) { callOnNotify(env, handler, kADMDestroyNotifier); }

// The passed env is ignored, because the callback frame gets its own. A failure answers true, the
// same as having no Java tracker.
bool QuillmorphEngine::callOnTrack(JNIEnv*, jobject handler, ADMTrackerRef tracker)
{
    return runInHostCallbackFrame(this, true, [&](JNIEnv* env) {
        jobject trackerObject = getObjectField(env, handler, fidNotificationHandlerTracker);
        // Without a Java tracker there is no one to ask: the host's own tracking runs.
        if (!trackerObject) return true;
        DialogPoint point = {0, 0};
        sADMTracker->GetPoint(tracker, &point);
        jint action = sADMTracker->GetAction(tracker);
        jint modifiers = sADMTracker->GetModifiers(tracker);
        jint mouseState = sADMTracker->GetMouseState(tracker);
        jint virtualKey = sADMTracker->GetVirtualKey(tracker);
        jchar character = sADMTracker->GetCharacter(tracker);
        jlong time = static_cast<jlong>(sADMTracker->GetTime(tracker));
        // The tracker's state is read beforehand and passed as arguments, so Java gets position,
        // keys and time in a single call.
        return callBooleanMethod(env, trackerObject, midTrackerOnTrack, handler, toJavaHandle(tracker), action,
                                 modifiers, point.x, point.y, mouseState, virtualKey, character, time) != JNI_FALSE;
    });
}

bool QuillmorphEngine::callOnDraw(JNIEnv*, jobject handler, ADMDrawerRef drawer)
{
    return runInHostCallbackFrame(this, true, [&](JNIEnv* env) {
        jobject drawerObject = getObjectField(env, handler, fidNotificationHandlerDrawer);
        // Without a Java drawer there is nothing to draw with: the host's own drawing runs.
        if (!drawerObject) return true;
        // The drawer object finds the host's drawer through this field, so the handle must be in
        // place before onDraw is called.
        setIntField(env, drawerObject, fidUiNativeObjectHandle, toJavaHandle(drawer));
        return callBooleanMethod(env, handler, midNotificationHandlerOnDraw, drawerObject) != JNI_FALSE;
    });
}

// A script without a parameter map has no context: no Java call is made on a null map.
jint QuillmorphEngine::getParametersContext(JNIEnv* env, jobject parameters)
{
    if (!parameters) return 0;
    env = resolveEnv(env);
    jstring key = env->NewStringUTF(kParametersContextKey);
    throwPendingException(env);
    jobject value = callObjectMethod(env, parameters, midMapGet, key);
    env->DeleteLocalRef(key);
    jint context = 0;
    // The null test has to come first, because JNI's IsInstanceOf answers true for a null
    // reference. A missing key and a value that is not a number both give 0.
    if (value && env->IsInstanceOf(value, clsNumber)) context = callIntMethod(env, value, midNumberIntValue);
    if (value) env->DeleteLocalRef(value);
    return context;
}
