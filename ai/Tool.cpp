// Natives of com.quillmorph.ai.Tool: tools of this plug-in in the host's tool palette, added while
// the plug-in starts, then read and changed by scripts. The host keeps a tool's event interval in
// seconds; Java sees milliseconds, -1 for none.
#include <cmath>
#include <memory>

#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/ValueConversions.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"
#include "sdk/Pipl.h"

namespace {

constexpr char kToolsOnlyAtStartup[] = "Tools can only be created on startup";
constexpr int32_t kFirstIconOfResource = 0;
constexpr jint kNoInterval = -1;
constexpr double kNoIntervalSeconds = -1;
constexpr double kMillisecondsPerSecond = 1000;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kMicrosecondsPerMillisecond = 1000;

ADMIconRef iconFrom(jint icon) { return fromJavaHandle<ADMIconRef>(icon); }

// Tools without an icon of their own show the plug-in's icon resource.
ADMIconRef defaultIcon()
{
    return sADMIcon->GetFromResource(gPlugin->getPluginRef(), nullptr, kToolIconResourceId, kFirstIconOfResource);
}

// The palette number of the tool whose group or tool set a new tool joins; none for no tool.
AIToolType numberOfTool(jint tool)
{
    AIToolType number = kNoTool;
    if (tool) sAITool->GetToolNumberFromHandle(fromJavaHandle<AIToolHandle>(tool), &number);
    return number;
}

// Seconds become whole milliseconds with the fraction dropped, but only a real fraction: the
// seconds are first rounded to whole microseconds, so that an interval set as ms / 1000.0 reads
// back as the same ms rather than one less when the quotient falls just below it.
jint millisecondsOf(double seconds)
{
    if (seconds < 0) return kNoInterval;
    double microseconds = std::round(seconds * kMicrosecondsPerSecond);
    return truncateToInt32(microseconds / kMicrosecondsPerMillisecond);
}

// The tool's texts, its title and its tooltip, are rows over one getter and one setter.
struct ToolText {
    ASErr (*AIToolSuite::*get)(AIToolHandle, const char**);
    ASErr (*AIToolSuite::*set)(AIToolHandle, const char*);
};
constexpr ToolText kTitle = {&AIToolSuite::GetToolTitle, &AIToolSuite::SetToolTitle};
constexpr ToolText kTooltip = {&AIToolSuite::GetTooltip, &AIToolSuite::SetTooltip};

template <const ToolText& row>
jstring textGetter(JNIEnv* env, jobject tool)
{
    return queryWrapped(env, tool, getToolHandle, kNeutral<jstring>, [&](AIToolHandle handle) {
        const char* text = nullptr;
        if ((sAITool->*row.get)(handle, &text)) return kNeutral<jstring>;
        return toJavaString(env, text);
    });
}

// A null text does nothing at all, not even read the tool.
template <const ToolText& row>
void textSetter(JNIEnv* env, jobject tool, jstring text)
{
    if (!text) return;
    changeWrapped(env, tool, getToolHandle, [&](AIToolHandle handle) {
        std::unique_ptr<char[]> bytes(fromJavaString(env, text));
        (sAITool->*row.set)(handle, bytes.get());
    });
}

// The tool's two icons, its image and its rollover image.
using IconSetter = ASErr (*AIToolSuite::*)(AIToolHandle, ADMIconRef);

template <IconSetter set>
void iconSetter(JNIEnv* env, jobject tool, jint icon)
{
    changeWrapped(env, tool, getToolHandle, [&](AIToolHandle handle) { (sAITool->*set)(handle, iconFrom(icon)); });
}

// The title is also the tool's name and its tooltip. Every tool takes the cursor-tracking option.
jint Java_com_quillmorph_ai_Tool_nativeCreate(JNIEnv* env, jclass, jstring title, jint icon, jint options,
                                              jint groupTool, jint toolsetTool)
{
    return guardNative(env, kNeutral<jint>, [&] {
        if (gPlugin->isStarted()) throw new StringException(kToolsOnlyAtStartup);
        std::unique_ptr<char[]> text(fromJavaString(env, title));
        AddToolRecord record = {};
        record.title = text.get();
        record.tooltip = text.get();
        record.reserved = 0;
        record.icon = icon ? iconFrom(icon) : defaultIcon();
        record.sameGroupAs = numberOfTool(groupTool);
        record.sameToolsetAs = numberOfTool(toolsetTool);
        AIToolHandle tool = nullptr;
        sAITool->AddTool(gPlugin->getPluginRef(), text.get(), &record, options | kToolWantsToTrackCursorOption, &tool);
        return toJavaHandle(tool);
    });
}

jboolean Java_com_quillmorph_ai_Tool_hasPressure(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jboolean>, []() -> jboolean {
        ASBoolean pressure = false;
        return sAITool->SystemHasPressure(&pressure) == kNoErr && pressure;
    });
}

jint Java_com_quillmorph_ai_Tool_getEventInterval(JNIEnv* env, jobject tool)
{
    return queryWrapped(env, tool, getToolHandle, kNoInterval, [](AIToolHandle handle) {
        double seconds = 0;
        if (sAITool->GetToolNullEventInterval(handle, &seconds)) return kNoInterval;
        return millisecondsOf(seconds);
    });
}

void Java_com_quillmorph_ai_Tool_setEventInterval(JNIEnv* env, jobject tool, jint milliseconds)
{
    changeWrapped(env, tool, getToolHandle, [&](AIToolHandle handle) {
        double seconds = milliseconds < 0 ? kNoIntervalSeconds : milliseconds / kMillisecondsPerSecond;
        sAITool->SetToolNullEventInterval(handle, seconds);
    });
}

jint Java_com_quillmorph_ai_Tool_nativeGetOptions(JNIEnv* env, jobject tool)
{
    return queryWrapped(env, tool, getToolHandle, kNeutral<jint>, [](AIToolHandle handle) {
        int32_t options = 0;
        if (sAITool->GetToolOptions(handle, &options)) return kNeutral<jint>;
        return options;
    });
}

void Java_com_quillmorph_ai_Tool_nativeSetOptions(JNIEnv* env, jobject tool, jint options)
{
    changeWrapped(env, tool, getToolHandle, [&](AIToolHandle handle) { sAITool->SetToolOptions(handle, options); });
}

jboolean Java_com_quillmorph_ai_Tool_getSelected(JNIEnv* env, jobject tool)
{
    return queryWrapped(env, tool, getToolHandle, kNeutral<jboolean>, [](AIToolHandle handle) {
        AIToolHandle selected = nullptr;
        return sAITool->GetSelectedTool(&selected) == kNoErr && selected == handle;
    });
}

// Deselecting a tool selects its neighbour in the palette: the next one, or the one before the
// last. When its place cannot be read, the tool itself stays selected.
void Java_com_quillmorph_ai_Tool_setSelected(JNIEnv* env, jobject tool, jboolean selected)
{
    changeWrapped(env, tool, getToolHandle, [&](AIToolHandle handle) {
        if (selected) {
            sAITool->SetSelectedTool(handle);
            return;
        }
        AIToolType number = 0;
        int32_t count = 0;
        if (sAITool->GetToolNumberFromHandle(handle, &number) || sAITool->CountTools(&count)) {
            sAITool->SetSelectedTool(handle);
            return;
        }
        int32_t neighbour = number < count - 1 ? number + 1 : number - 1;
        AIToolHandle other = nullptr;
        if (sAITool->GetToolHandleFromNumber(static_cast<AIToolType>(neighbour), &other) == kNoErr && other)
            sAITool->SetSelectedTool(other);
    });
}

// Each tool is made with the name it was added under, which is its first title.
jobject Java_com_quillmorph_ai_Tool_nativeGetTools(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        if (!gEngine) return nullptr;
        int32_t count = 0;
        sAITool->CountTools(&count);
        return listOwnObjects(env, gPlugin->getPluginRef(), count, sAITool->GetNthTool, sAITool->GetToolPlugin,
                              [&](AIToolHandle tool) {
                                  const char* name = nullptr;
                                  sAITool->GetToolName(tool, &name);
                                  ScopedLocalRef<jstring> text(env, toJavaString(env, name));
                                  return gEngine->newObject(env, gEngine->clsTool, gEngine->ctorTool,
                                                            toJavaHandle(tool), text.get());
                              });
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeCreate", "(Ljava/lang/String;IIII)I", Java_com_quillmorph_ai_Tool_nativeCreate),
    QM_NATIVE("hasPressure", "()Z", Java_com_quillmorph_ai_Tool_hasPressure),
    QM_NATIVE("getEventInterval", "()I", Java_com_quillmorph_ai_Tool_getEventInterval),
    QM_NATIVE("setEventInterval", "(I)V", Java_com_quillmorph_ai_Tool_setEventInterval),
    QM_NATIVE("getTitle", "()Ljava/lang/String;", textGetter<kTitle>),
    QM_NATIVE("setTitle", "(Ljava/lang/String;)V", textSetter<kTitle>),
    QM_NATIVE("getTooltip", "()Ljava/lang/String;", textGetter<kTooltip>),
    QM_NATIVE("setTooltip", "(Ljava/lang/String;)V", textSetter<kTooltip>),
    QM_NATIVE("nativeGetOptions", "()I", Java_com_quillmorph_ai_Tool_nativeGetOptions),
    QM_NATIVE("nativeSetOptions", "(I)V", Java_com_quillmorph_ai_Tool_nativeSetOptions),
    QM_NATIVE("getSelected", "()Z", Java_com_quillmorph_ai_Tool_getSelected),
    QM_NATIVE("setSelected", "(Z)V", Java_com_quillmorph_ai_Tool_setSelected),
    QM_NATIVE("nativeSetImage", "(I)V", iconSetter<&AIToolSuite::SetToolIcon>),
    QM_NATIVE("nativeSetRolloverImage", "(I)V", iconSetter<&AIToolSuite::SetToolRolloverIcon>),
    QM_NATIVE("nativeGetTools", "()Ljava/util/ArrayList;", Java_com_quillmorph_ai_Tool_nativeGetTools),
};

}  // namespace

NativeTable ai_Tool_natives() { return QM_NATIVE_TABLE(kMethods); }
