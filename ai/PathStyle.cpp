// Natives of com.quillmorph.ai.PathStyle: the painting of a path (or of the selection) read from and
// written to the host, and the two natives through which FillStyle and StrokeStyle fill a host record
// that they were handed as a token.
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/StyleConversions.h"
#include "engine/TokenTable.h"
#include "plugin/Suites.h"
#include "sdk/AIPathStyle.h"

#include "com_quillmorph_ai_PathStyle.h"

namespace {

// Art -1 stands for the style the host applies to the selection, which comes with a map of the
// values the selected objects share.
constexpr jint kCurrentStyle = -1;
static_assert(kCurrentStyle == com_quillmorph_ai_PathStyle_CURRENT_STYLE);

constexpr char kStaleStyleRecord[] = "The style record is no longer valid.";

// Only a live token issued for a record of this type is written through.
template <class Record>
Record& styleRecordOf(jint token)
{
    Record* record = resolveToken<Record>(tokenFromJava(token));
    if (!record) throw new StringException(kStaleStyleRecord);
    return *record;
}

void activateGivenDocument(jint document)
{
    if (document) activateDocument(fromJavaHandle<AIDocumentHandle>(document));
}

// The map is read only for the current style.
ASErr readHostStyle(jint art, HostPathStyle& style, HostPathStyleMap& map)
{
    if (art == kCurrentStyle) return sAIPathStyle->GetCurrentPathStyle(&style, &map);
    return sAIPathStyle->GetPathStyle(fromJavaHandle<AIArtHandle>(art), &style);
}

// The current style changes only where the map marks a value; an art's style changes as a whole.
void writeHostStyle(jint art, const HostPathStyle& style, const HostPathStyleMap& map)
{
    if (art == kCurrentStyle)
        sAIPathStyle->SetCurrentPathStyle(&style, &map);
    else
        sAIPathStyle->SetPathStyle(fromJavaHandle<AIArtHandle>(art), &style);
}

void Java_com_quillmorph_ai_PathStyle_nativeGet(JNIEnv* env, jobject pathStyle, jint art, jint document)
{
    guardNative(env, [&] {
        activateGivenDocument(document);
        HostPathStyle style{};
        HostPathStyleMap map{};
        // A style the host cannot give reads as one that is neither filled nor stroked.
        if (readHostStyle(art, style, map)) style = HostPathStyle{}, map = HostPathStyleMap{};
        toJavaPathStyle(env, pathStyle, style, art == kCurrentStyle ? &map : nullptr);
    });
}

void Java_com_quillmorph_ai_PathStyle_nativeSet(JNIEnv* env, jobject, jint art, jint document, jobject fillColor,
                                                jboolean hasFill, jshort fillOverprint, jobject strokeColor,
                                                jboolean hasStroke, jshort strokeOverprint, jfloat strokeWidth,
                                                jint strokeCap, jint strokeJoin, jfloat miterLimit, jfloat dashOffset,
                                                jfloatArray dashArray, jshort clipping, jshort lockClipping,
                                                jint evenOdd, jfloat resolution)
{
    guardNative(env, [&] {
        activateGivenDocument(document);
        HostPathStyle style{};
        HostPathStyleMap map{};
        if (readHostStyle(art, style, map)) return;
        const JavaPathStyleValues values = {
            {fillColor, hasFill, fillOverprint},
            {strokeColor, hasStroke, strokeOverprint, strokeWidth, strokeCap, strokeJoin, miterLimit, dashOffset,
             dashArray},
            clipping,
            lockClipping,
            evenOdd,
            resolution,
        };
        fromJavaPathStyleValues(env, style, &map, values);
        writeHostStyle(art, style, map);
    });
}

// A fill or stroke record has no paint flag: the paint result has nowhere to go.
void Java_com_quillmorph_ai_PathStyle_nativeInitFillStyle(JNIEnv* env, jclass, jint token, jobject color,
                                                          jboolean defined, jshort overprint)
{
    guardNative(env, [&] {
        fromJavaFillStyleValues(env, styleRecordOf<HostFillStyle>(token), nullptr, {color, defined, overprint});
    });
}

void Java_com_quillmorph_ai_PathStyle_nativeInitStrokeStyle(JNIEnv* env, jclass, jint token, jobject color,
                                                            jboolean defined, jshort overprint, jfloat width, jint cap,
                                                            jint join, jfloat miterLimit, jfloat dashOffset,
                                                            jfloatArray dashArray)
{
    guardNative(env, [&] {
        fromJavaStrokeStyleValues(env, styleRecordOf<HostStrokeStyle>(token), nullptr,
                                  {color, defined, overprint, width, cap, join, miterLimit, dashOffset, dashArray});
    });
}

const JNINativeMethod kPathStyleNatives[] = {
    QM_NATIVE("nativeGet", "(II)V", Java_com_quillmorph_ai_PathStyle_nativeGet),
    QM_NATIVE("nativeSet", "(IILcom/quillmorph/ai/Color;ZSLcom/quillmorph/ai/Color;ZSFIIFF[FSSIF)V",
              Java_com_quillmorph_ai_PathStyle_nativeSet),
    QM_NATIVE("nativeInitFillStyle", "(ILcom/quillmorph/ai/Color;ZS)V",
              Java_com_quillmorph_ai_PathStyle_nativeInitFillStyle),
    QM_NATIVE("nativeInitStrokeStyle", "(ILcom/quillmorph/ai/Color;ZSFIIFF[F)V",
              Java_com_quillmorph_ai_PathStyle_nativeInitStrokeStyle),
};

}  // namespace

NativeTable ai_PathStyle_natives() { return QM_NATIVE_TABLE(kPathStyleNatives); }
