// Natives of com.quillmorph.ai.Tracing: a live tracing of raster art. Its sixteen options are not
// held here but in the tracing's options dictionary, under the host's own keys; every change of one
// is made known to Java, which then knows that the tracing no longer matches its options.
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

// The tracing's options dictionary, with one count for the caller; null when the host gives none.
AIDictionaryRef getTracingOptions(AIArtHandle tracing)
{
    AIDictionaryRef options = nullptr;
    // The error code is not looked at; options starts as null, so a call that writes nothing
    // yields null. A dictionary returned here has to be given back through Release, which kOptions
    // names for that purpose.
    sAITracing->GetTracingOptions(tracing, &options);
    return options;
}

// Options are read and written without making the tracing's document current: they belong to the
// tracing, wherever it is.
constexpr EntryFamily<AIDictionarySuite, AIArtHandle, AIDictionaryRef, AIDictKey> kOptions = {
    &sAIDictionary, getArtHandle, Activation::None, Activation::None, getTracingOptions,
    &AIDictionarySuite::Release, &AIDictionarySuite::Key, &JavaBindings::midTracingMarkDirty};

// Fixes the suite, dictionary and key types of an entry accessor, leaving only the value type
// open, so that a getter and a setter of one row can be matched by Value.
template <class Value>
using OptionGetter = EntryGetter<AIDictionarySuite, AIDictionaryRef, AIDictKey, Value>;
template <class Value>
using OptionSetter = EntrySetter<AIDictionarySuite, AIDictionaryRef, AIDictKey, Value>;
// These are pointers to members of the suite type, not functions of a loaded suite, so they can be
// constants. The suite itself is reached through the address of sAIDictionary held in kOptions.
constexpr OptionGetter<ASBoolean> kGetBoolean = &AIDictionarySuite::GetBooleanEntry;
constexpr OptionSetter<ASBoolean> kSetBoolean = &AIDictionarySuite::SetBooleanEntry;
constexpr OptionGetter<int32_t> kGetInteger = &AIDictionarySuite::GetIntegerEntry;
constexpr OptionSetter<int32_t> kSetInteger = &AIDictionarySuite::SetIntegerEntry;
constexpr OptionGetter<ASReal> kGetReal = &AIDictionarySuite::GetRealEntry;
constexpr OptionSetter<ASReal> kSetReal = &AIDictionarySuite::SetRealEntry;

constexpr auto kResample = kOptions.row(kGetBoolean, kSetBoolean, "adobe/tracing/resample");
// The key ends in plain "resolution", while the Java property is ResampleResolution; the two
// spellings are joined only by this row.
constexpr auto kResampleResolution = kOptions.row(kGetReal, kSetReal, "adobe/tracing/resolution");
// A plain integer to Java as well, through nativeGetMode and nativeSetMode; the row names no
// conversion between Java's numbers and the host's. The two display rows below work the same way.
constexpr auto kMode = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/mode");
constexpr auto kBlur = kOptions.row(kGetReal, kSetReal, "adobe/tracing/ip/blur");
constexpr auto kThreshold = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/ip/threshold");
constexpr auto kMaxColors = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/ip/maxcolors");
// The doubled "tracing" in this key and the six after it is no slip: the second one is a group
// within the options, beside "ip", "visualize" and "output". Shortening it would address a
// different entry.
constexpr auto kFills = kOptions.row(kGetBoolean, kSetBoolean, "adobe/tracing/tracing/fills");
constexpr auto kStrokes = kOptions.row(kGetBoolean, kSetBoolean, "adobe/tracing/tracing/strokes");
constexpr auto kMaxStrokeWeight = kOptions.row(kGetReal, kSetReal, "adobe/tracing/tracing/maxstrokeweight");
constexpr auto kMinStrokeLength = kOptions.row(kGetReal, kSetReal, "adobe/tracing/tracing/minstrokelength");
constexpr auto kPathTightness = kOptions.row(kGetReal, kSetReal, "adobe/tracing/tracing/pathtightness");
constexpr auto kCornerAngle = kOptions.row(kGetReal, kSetReal, "adobe/tracing/tracing/cornerangle");
// The host's key spells out "minimum" here, unlike the "min" and "max" of the keys above, so it
// cannot be derived from the Java name.
constexpr auto kMinArea = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/tracing/minimumarea");
constexpr auto kVectorDisplay = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/visualize/vector");
constexpr auto kRasterDisplay = kOptions.row(kGetInteger, kSetInteger, "adobe/tracing/visualize/raster");
constexpr auto kLivePaint = kOptions.row(kGetBoolean, kSetBoolean, "adobe/tracing/output/livepaint");

// The raster is both the art traced and the art the tracing goes above.
jint Java_com_quillmorph_ai_Tracing_nativeCreate(JNIEnv* env, jclass, jint document, jint raster)
{
    // The document serves only queryInDocument. The callback ignores its handle because
    // CreateTracing takes no document and places the result by the raster art alone.
    return queryInDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle) {
        AIArtHandle rasterArt = fromJavaHandle<AIArtHandle>(raster);
        // Starts as null so that a creation that writes no handle is converted from null rather
        // than from an indeterminate value.
        AIArtHandle tracing = nullptr;
        sAITracing->CreateTracing(PaintOrder::Above, rasterArt, rasterArt, &tracing);
        return toJavaHandle(tracing);
    });
}

void Java_com_quillmorph_ai_Tracing_update(JNIEnv* env, jobject tracing)
{
    // The only place here that asks the host to update the tracing. Setting an option writes the
    // dictionary and marks the Java object, so several options can be changed before one update.
    // Unlike the option rows, this asks for activation.
    changeWrapped(env, tracing, getArtHandle, Activation::Activate,
                  [](AIArtHandle art) { sAITracing->UpdateTracing(art); });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(II)I", Java_com_quillmorph_ai_Tracing_nativeCreate),
    QM_NATIVE("update", "()V", Java_com_quillmorph_ai_Tracing_update),
    QM_NATIVE("getResample", "()Z", rowGetter<kResample>),
    QM_NATIVE("setResample", "(Z)V", rowSetter<kResample>),
    QM_NATIVE("getResampleResolution", "()F", rowGetter<kResampleResolution>),
    QM_NATIVE("setResampleResolution", "(F)V", rowSetter<kResampleResolution>),
    QM_NATIVE("nativeGetMode", "()I", rowGetter<kMode>),
    QM_NATIVE("nativeSetMode", "(I)V", rowSetter<kMode>),
    QM_NATIVE("getBlur", "()F", rowGetter<kBlur>),
    QM_NATIVE("setBlur", "(F)V", rowSetter<kBlur>),
    QM_NATIVE("getThreshold", "()I", rowGetter<kThreshold>),
    QM_NATIVE("setThreshold", "(I)V", rowSetter<kThreshold>),
    QM_NATIVE("getMaxColors", "()I", rowGetter<kMaxColors>),
    QM_NATIVE("setMaxColors", "(I)V", rowSetter<kMaxColors>),
    QM_NATIVE("getFills", "()Z", rowGetter<kFills>),
    QM_NATIVE("setFills", "(Z)V", rowSetter<kFills>),
    QM_NATIVE("getStrokes", "()Z", rowGetter<kStrokes>),
    QM_NATIVE("setStrokes", "(Z)V", rowSetter<kStrokes>),
    QM_NATIVE("getMaxStrokeWeight", "()F", rowGetter<kMaxStrokeWeight>),
    QM_NATIVE("setMaxStrokeWeight", "(F)V", rowSetter<kMaxStrokeWeight>),
    QM_NATIVE("getMinStrokeLength", "()F", rowGetter<kMinStrokeLength>),
    QM_NATIVE("setMinStrokeLength", "(F)V", rowSetter<kMinStrokeLength>),
    QM_NATIVE("getPathTightness", "()F", rowGetter<kPathTightness>),
    QM_NATIVE("setPathTightness", "(F)V", rowSetter<kPathTightness>),
    QM_NATIVE("getCornerAngle", "()F", rowGetter<kCornerAngle>),
    QM_NATIVE("setCornerAngle", "(F)V", rowSetter<kCornerAngle>),
    QM_NATIVE("getMinArea", "()I", rowGetter<kMinArea>),
    QM_NATIVE("setMinArea", "(I)V", rowSetter<kMinArea>),
    QM_NATIVE("nativeGetVectorDisplay", "()I", rowGetter<kVectorDisplay>),
    QM_NATIVE("nativeSetVectorDisplay", "(I)V", rowSetter<kVectorDisplay>),
    QM_NATIVE("nativeGetRasterDisplay", "()I", rowGetter<kRasterDisplay>),
    QM_NATIVE("nativeSetRasterDisplay", "(I)V", rowSetter<kRasterDisplay>),
    QM_NATIVE("getLivePaint", "()Z", rowGetter<kLivePaint>),
    QM_NATIVE("setLivePaint", "(Z)V", rowSetter<kLivePaint>),
};

}  // namespace

// kMethods has internal linkage, so other sources reach these natives through this function.
NativeTable ai_Tracing_natives() { return QM_NATIVE_TABLE(kMethods); }
