// The "AI File Format Suite": a fixed list of formats. The host's own writer and an SVG export
// write for real; the others stand for formats that a host lists but a script cannot write with.
#include <cstring>

#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

enum class Writer { None, Native, Svg };

struct FileFormat {
    const char* name;
    const char* title;
    const char* extension;
    int32_t options;
    Writer writer;
};

constexpr int32_t kTopOptionBit = static_cast<int32_t>(0x80000000u);

const FileFormat kFormats[] = {
    {"Adobe Illustrator Any Format Writer", "Quillmorph Document", "qmd", kFileFormatRead | kFileFormatWrite,
     Writer::Native},
    {"SVG Export", "SVG", "svg", kFileFormatExport, Writer::Svg},
    {"Quillmorph Document Reader", "Quillmorph Document (read only)", "qmd", kFileFormatRead, Writer::None},
    {"", "Unnamed Writer", "tmp", kFileFormatWrite, Writer::None},
    {"Plain Document Writer", "Plain Quillmorph Document", "qmp", kFileFormatWrite, Writer::Native},
    {"Archive Export", "Archive", "qma", kTopOptionBit | kFileFormatExport, Writer::Native},
};
constexpr int32_t kFormatCount = static_cast<int32_t>(sizeof(kFormats) / sizeof(kFormats[0]));

// Each format's handle, given out once.
const std::vector<uint32_t>& formatIds()
{
    static const std::vector<uint32_t> ids = [] {
        std::vector<uint32_t> made;
        for (int32_t index = 0; index < kFormatCount; ++index) made.push_back(newHandleId());
        return made;
    }();
    return ids;
}

const FileFormat* findFormat(AIFileFormatHandle format)
{
    const std::vector<uint32_t>& ids = formatIds();
    for (size_t index = 0; index < ids.size(); ++index)
        if (ids[index] == id(format)) return &kFormats[index];
    return nullptr;
}

void copyText(const char* text, char* buffer)
{
    std::strncpy(buffer, text, kFileFormatTextLength - 1);
    buffer[kFileFormatTextLength - 1] = '\0';
}

ASErr countFileFormats(int32_t* count)
{
    QM_ENTER(AIFileFormat, CountFileFormats, count);
    *count = kFormatCount;
    return kNoErr;
}

ASErr getNthFileFormat(int32_t index, AIFileFormatHandle* format)
{
    QM_ENTER(AIFileFormat, GetNthFileFormat, index, format);
    if (index < 0 || index >= kFormatCount) return kBadParameterHostErr;
    *format = handleFromId<AIFileFormatHandle>(formatIds()[index]);
    return kNoErr;
}

ASErr getFileFormatName(AIFileFormatHandle format, const char** name)
{
    QM_ENTER(AIFileFormat, GetFileFormatName, format, name);
    const FileFormat* found = findFormat(format);
    if (!found) return kBadHandleErr;
    *name = found->name;
    return kNoErr;
}

ASErr getFileFormatTitle(AIFileFormatHandle format, char* title)
{
    QM_ENTER(AIFileFormat, GetFileFormatTitle, format, title);
    const FileFormat* found = findFormat(format);
    if (!found) return kBadHandleErr;
    copyText(found->title, title);
    return kNoErr;
}

ASErr getFileFormatExtension(AIFileFormatHandle format, char* extension)
{
    QM_ENTER(AIFileFormat, GetFileFormatExtension, format, extension);
    const FileFormat* found = findFormat(format);
    if (!found) return kBadHandleErr;
    copyText(found->extension, extension);
    return kNoErr;
}

ASErr getFileFormatOptions(AIFileFormatHandle format, int32_t* options)
{
    QM_ENTER(AIFileFormat, GetFileFormatOptions, format, options);
    const FileFormat* found = findFormat(format);
    if (!found) return kBadHandleErr;
    *options = found->options;
    return kNoErr;
}

const AIFileFormatSuite kFileFormatSuite = {
    .CountFileFormats = countFileFormats,
    .GetNthFileFormat = getNthFileFormat,
    .GetFileFormatName = getFileFormatName,
    .GetFileFormatTitle = getFileFormatTitle,
    .GetFileFormatExtension = getFileFormatExtension,
    .GetFileFormatOptions = getFileFormatOptions,
};

}  // namespace

uint32_t nativeFileFormat() { return formatIds()[0]; }

ASErr writeDocumentWithFormat(uint32_t document, const std::string& path, const std::string& formatName)
{
    const FileFormat* format = nullptr;
    for (const FileFormat& each : kFormats)
        if (*each.name && formatName == each.name) format = &each;
    if (!format || format->writer == Writer::None) return kBadParameterHostErr;
    std::string text = format->writer == Writer::Svg ? documentToSvg(document) : documentToJson(document);
    if (text.empty()) return kNoDocumentErr;
    return writeTextFile(path, text) ? kNoErr : kCantHappenErr;
}

void grantFileFormatSuites(Host& host)
{
    host.grantSuite(kAIFileFormatSuite, kAIFileFormatSuiteVersion, &kFileFormatSuite);
}

}  // namespace qmhost
