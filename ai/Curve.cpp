// Natives of com.quillmorph.ai.Curve: a curve's length and bending it through a point, through the
// host's bezier suite. A curve array holds two segments, fourteen floats.
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "plugin/Suites.h"

namespace {

constexpr ASReal kCurveFlatness = 0.1f;
constexpr jsize kCurveFloats = 14;
// Where the bezier's four points lie in a curve array: the first point, its out-handle, the second
// segment's in-handle and its point.
constexpr jsize kBezierSlots[4] = {0, 4, 9, 7};

RealPoint pointAt(const jfloat* values, jsize slot) { return RealPoint{values[slot], values[slot + 1]}; }

void storeAt(jfloat* values, jsize slot, const RealPoint& point)
{
    values[slot] = point.x;
    values[slot + 1] = point.y;
}

jdouble Java_com_quillmorph_ai_Curve_nativeGetLength(JNIEnv* env, jclass, jdouble x1, jdouble y1, jdouble handle1X,
                                                     jdouble handle1Y, jdouble handle2X, jdouble handle2Y, jdouble x2,
                                                     jdouble y2)
{
    return guardNative(env, kNeutral<jdouble>, [&] {
        auto point = [](jdouble x, jdouble y) { return RealPoint{static_cast<ASReal>(x), static_cast<ASReal>(y)}; };
        const RealBezier bezier = {point(x1, y1), point(handle1X, handle1Y), point(handle2X, handle2Y), point(x2, y2)};
        return static_cast<jdouble>(sAIRealBezier->BezierLength(&bezier, kCurveFlatness));
    });
}

void Java_com_quillmorph_ai_Curve_nativeAdjustThroughPoint(JNIEnv* env, jclass, jfloatArray array, jfloat x, jfloat y,
                                                           jfloat parameter)
{
    guardNative(env, [&] {
        jfloat values[kCurveFloats];
        copyFromJavaArray(env, array, values, kCurveFloats);
        RealBezier bezier = {pointAt(values, kBezierSlots[0]), pointAt(values, kBezierSlots[1]),
                             pointAt(values, kBezierSlots[2]), pointAt(values, kBezierSlots[3])};
        const RealPoint through = {x, y};
        sAIRealBezier->BezierAdjustThroughPoint(&bezier, &through, parameter);
        const RealPoint adjusted[4] = {bezier.p0, bezier.p1, bezier.p2, bezier.p3};
        for (int i = 0; i < 4; ++i) storeAt(values, kBezierSlots[i], adjusted[i]);
        copyToJavaArray(env, array, values, kCurveFloats);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeGetLength", "(DDDDDDDD)D", Java_com_quillmorph_ai_Curve_nativeGetLength),
    QM_NATIVE("nativeAdjustThroughPoint", "([FFFF)V", Java_com_quillmorph_ai_Curve_nativeAdjustThroughPoint),
};

}  // namespace

NativeTable ai_Curve_natives() { return QM_NATIVE_TABLE(kMethods); }
