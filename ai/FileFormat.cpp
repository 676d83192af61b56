// Natives of com.quillmorph.ai.FileFormat: the formats a script can write a document with.
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/JniCalls.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

// Builds the Java list of the file formats that the host can describe and that can export or
// write. getFileFormats counts the formats, fills a fresh description for each position, drops
// those that fail either test and appends a Java object for the rest. A format that cannot be
// described is skipped without ending the walk.
constexpr int32_t kListedOptions = kFileFormatExport | kFileFormatWrite;

struct FormatDescription {
    AIFileFormatHandle handle = nullptr;
    // A pointer the host fills in, while title and extension are written into the arrays below.
    const char* name = nullptr;
    char title[kFileFormatTextLength] = {};
    char extension[kFileFormatTextLength] = {};
    int32_t options = 0;
};

// False when the host cannot describe the format.
bool describeFormat(int32_t index, FormatDescription* format)
{
    // The handle has to come first, as the four calls after it take it; the first error ends the
    // chain.
    return !sAIFileFormat->GetNthFileFormat(index, &format->handle) &&
           !sAIFileFormat->GetFileFormatName(format->handle, &format->name) &&
           !sAIFileFormat->GetFileFormatTitle(format->handle, format->title) &&
           !sAIFileFormat->GetFileFormatExtension(format->handle, format->extension) &&
           !sAIFileFormat->GetFileFormatOptions(format->handle, &format->options);
}

bool isListed(const FormatDescription& format)
{
    // Either option bit is enough, and a null name is ruled out before its first character is
    // read.
    return format.name && *format.name && (format.options & kListedOptions);
}

jobject toJavaFileFormat(JNIEnv* env, const FormatDescription& format)
{
    // Scoped, so that the strings of one format are released before the next one's are made.
    ScopedLocalRef<jstring> name(env, toJavaString(env, format.name));
    ScopedLocalRef<jstring> title(env, toJavaString(env, format.title));
    ScopedLocalRef<jstring> extension(env, toJavaString(env, format.extension));
    return gEngine->newObject(env, gEngine->clsFileFormat, gEngine->ctorFileFormat, toJavaHandle(format.handle),
                              name.get(), title.get(), extension.get(), static_cast<jlong>(format.options));
}

jobject Java_com_quillmorph_ai_FileFormat_getFileFormats(JNIEnv* env, jclass)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        int32_t count = 0;
        // A failed count gives null, while a host with no formats gives an empty list.
        if (sAIFileFormat->CountFileFormats(&count)) return nullptr;
        jobject list = gEngine->newObject(env, gEngine->clsArrayList, gEngine->ctorArrayList);
        for (int32_t index = 0; index < count; ++index) {
            FormatDescription format;
            if (!describeFormat(index, &format) || !isListed(format)) continue;
            appendToJavaList(env, list, toJavaFileFormat(env, format));
        }
        return list;
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("getFileFormats", "()Ljava/util/ArrayList;", Java_com_quillmorph_ai_FileFormat_getFileFormats),
};

}  // namespace

NativeTable ai_FileFormat_natives() { return QM_NATIVE_TABLE(kMethods); }
