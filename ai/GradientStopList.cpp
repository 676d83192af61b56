// Natives of com.quillmorph.ai.GradientStopList: the colour stops of a gradient, which Java names by
// its handle. The host reaches a gradient's stops from any document, so nothing is activated. Stop
// indexes and the count are the host's 16 bits: Java's ints are narrowed, the host's answers
// widened with their sign.
#include <cstdint>

#include "engine/ColorConversions.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

// A stop's colour without alpha is opaque.
constexpr float kOpaque = 1;

constexpr char kCannotGetStop[] = "Cannot get gradient stop";

AIGradientHandle gradientOf(jint gradient) { return fromJavaHandle<AIGradientHandle>(gradient); }

int16_t stopCount(AIGradientHandle gradient)
{
    int16_t count = 0;
    sAIGradient->GetGradientStopCount(gradient, &count);
    return count;
}

jint Java_com_quillmorph_ai_GradientStopList_nativeGetSize(JNIEnv* env, jclass, jint gradient)
{
    return guardNative(env, kNeutral<jint>, [&] { return static_cast<jint>(stopCount(gradientOf(gradient))); });
}

// From the last stop down, so that each deletion leaves the indexes still to come where they were.
// The indexes are counted in 64 bits: to - 1 cannot overflow and the count ends at from, even at
// INT_MIN.
jint Java_com_quillmorph_ai_GradientStopList_nativeRemove(JNIEnv* env, jclass, jint gradient, jint, jint from,
                                                          jint to)
{
    return guardNative(env, kNeutral<jint>, [&] {
        AIGradientHandle handle = gradientOf(gradient);
        for (int64_t index = int64_t{to} - 1; index >= from; --index)
            sAIGradient->DeleteGradientStop(handle, toHostInt16(index));
        return static_cast<jint>(stopCount(handle));
    });
}

// A null stop is refused by the call into Java, before anything is set.
jboolean Java_com_quillmorph_ai_GradientStopList_nativeGet(JNIEnv* env, jclass, jint gradient, jint index,
                                                           jobject stop)
{
    return guardNative(env, kNeutral<jboolean>, [&] {
        AIGradientStop record{};
        if (sAIGradient->GetNthGradientStop(gradientOf(gradient), toHostInt16(index), &record))
            throw new StringException(kCannotGetStop);
        ScopedLocalRef<jobject> color(env, toJavaColor(env, record.color, record.opacity));
        gEngine->callVoidMethod(env, stop, gEngine->midGradientStopSet, static_cast<jdouble>(record.midPoint),
                                static_cast<jdouble>(record.rampPoint), color.get());
        return JNI_TRUE;
    });
}

// Setting and inserting a stop differ in the host's call and the message of its failure.
struct StopStore {
    ASErr (*AIGradientSuite::*store)(AIGradientHandle, int16_t, const AIGradientStop*);
    const char* failure;
};

constexpr StopStore kSetStop = {&AIGradientSuite::SetNthGradientStop, "Cannot set gradient stop"};
constexpr StopStore kInsertStop = {&AIGradientSuite::InsertGradientStop, "Cannot insert gradient stop"};

// Components of no colour kind (a null array, or a length other than 2, 4 or 5) would leave the
// stop unpainted: they fail as the host's refusal does, before the host is told anything.
template <const StopStore& row>
jboolean storeStop(JNIEnv* env, jclass, jint gradient, jint, jint index, jdouble midPoint, jdouble rampPoint,
                   jfloatArray components)
{
    return guardNative(env, kNeutral<jboolean>, [&] {
        AIGradientStop stop{};
        stop.color.kind = ColorKind::None;
        stop.opacity = kNoAlpha;
        fromJavaColorComponents(env, components, &stop.color, &stop.opacity);
        if (stop.color.kind == ColorKind::None) throw new StringException("%s", row.failure);
        if (stop.opacity == kNoAlpha) stop.opacity = kOpaque;
        stop.midPoint = static_cast<ASReal>(midPoint);
        stop.rampPoint = static_cast<ASReal>(rampPoint);
        if ((sAIGradient->*row.store)(gradientOf(gradient), toHostInt16(index), &stop))
            throw new StringException("%s", row.failure);
        return JNI_TRUE;
    });
}

const JNINativeMethod kGradientStopListNatives[] = {
    QM_NATIVE("nativeGetSize", "(I)I", Java_com_quillmorph_ai_GradientStopList_nativeGetSize),
    QM_NATIVE("nativeRemove", "(IIII)I", Java_com_quillmorph_ai_GradientStopList_nativeRemove),
    QM_NATIVE("nativeGet", "(IILcom/quillmorph/ai/GradientStop;)Z", Java_com_quillmorph_ai_GradientStopList_nativeGet),
    QM_NATIVE("nativeSet", "(IIIDD[F)Z", storeStop<kSetStop>),
    QM_NATIVE("nativeInsert", "(IIIDD[F)Z", storeStop<kInsertStop>),
};

}  // namespace

NativeTable ai_GradientStopList_natives() { return QM_NATIVE_TABLE(kGradientStopListNatives); }
