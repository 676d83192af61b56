// The "AI File Format Suite": the host's list of formats. The host's own writer and an SVG export
// write for real; the reader stands for a format that a host lists but a script cannot write with.
// Tests add the formats they need beyond these.
#include <cstring>
#include <string>
#include <vector>

#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// How writeDocumentWithFormat makes a file's text: Native through documentToJson, Svg through
// documentToSvg, and None refuses to write at all.
enum class Writer { None, Native, Svg };

// What a script is told and what the host does are held apart: options is only reported through
// the suite, while writer alone decides whether and how a document is written. Nothing derives one
// from the other, so a new entry must set both to agree.
struct FileFormat {
    std::string name;
    std::string title;
    std::string extension;
    int32_t options;
    Writer writer;
    // The number inside the handle a plug-in holds; findFormat matches on it, so a format's place
    // in the list does not matter to its handle.
    uint32_t id;
};

// The host's own writer first: documents it opens are in its format.
std::vector<FileFormat>& formats()
{
    // Filled on the first call only, so the ids made here stay the same for as long as the program
    // runs.
    static std::vector<FileFormat> list = {
        {"Adobe Illustrator Any Format Writer", "Quillmorph Document", "qmd", kFileFormatRead | kFileFormatWrite,
         Writer::Native, newHandleId()},
        {"SVG Export", "SVG", "svg", kFileFormatExport, Writer::Svg, newHandleId()},
        {"Quillmorph Document Reader", "Quillmorph Document (read only)", "qmd", kFileFormatRead, Writer::None,
         newHandleId()},
        {"Plain Document Writer", "Plain Quillmorph Document", "qmp", kFileFormatWrite, Writer::Native, newHandleId()},
    };
    return list;
}

int32_t formatCount() { return static_cast<int32_t>(formats().size()); }

// Null for an unknown handle, which the getters turn into kBadHandleErr. The result points into
// the vector, and addFileFormat may move the elements, so use it at once and do not keep it.
const FileFormat* findFormat(AIFileFormatHandle format)
{
    for (const FileFormat& each : formats())
        if (each.id == id(format)) return &each;
    return nullptr;
}

void copyText(const std::string& text, char* buffer)
{
    // strncpy writes no terminator when the text fills the limit, so the last byte is set by hand
    // below. Longer text is cut to kFileFormatTextLength - 1 characters; the caller's buffer must
    // hold the full kFileFormatTextLength, as strncpy pads short text with zeros.
    std::strncpy(buffer, text.c_str(), kFileFormatTextLength - 1);
    buffer[kFileFormatTextLength - 1] = '\0';
}

ASErr countFileFormats(int32_t* count)
{
    QM_ENTER(AIFileFormat, CountFileFormats, count);
    *count = formatCount();
    return kNoErr;
}

ASErr getNthFileFormat(int32_t index, AIFileFormatHandle* format)
{
    QM_ENTER(AIFileFormat, GetNthFileFormat, index, format);
    // Tested while still signed, so that a negative index is refused before the cast to size_t.
    // With the four built-in formats, 0 to 3 pass and 4 fails.
    if (index < 0 || index >= formatCount()) return kBadParameterHostErr;
    *format = handleFromId<AIFileFormatHandle>(formats()[static_cast<size_t>(index)].id);
    return kNoErr;
}

ASErr getFileFormatName(AIFileFormatHandle format, const char** name)
{
    QM_ENTER(AIFileFormat, GetFileFormatName, format, name);
    const FileFormat* found = findFormat(format);
    if (!found) return kBadHandleErr;
    *name = found->name.c_str();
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

// The first entry is the host's own writer, and addFileFormat only appends, so front() keeps
// naming it.
uint32_t nativeFileFormat()
{
    SuiteLock lock(Host::instance().mutex());
    return formats().front().id;
}

// Names are not checked for duplicates; a later format takes over an earlier one of the same name
// in writeDocumentWithFormat, though both stay in the list.
uint32_t addFileFormat(const std::string& name, const std::string& title, const std::string& extension,
                       int32_t options, bool writes)
{
    SuiteLock lock(Host::instance().mutex());
    formats().push_back({name, title, extension, options, writes ? Writer::Native : Writer::None, newHandleId()});
    return formats().back().id;
}

ASErr writeDocumentWithFormat(uint32_t document, const std::string& path, const std::string& formatName)
{
    SuiteLock lock(Host::instance().mutex());
    const FileFormat* format = nullptr;
    // The loop runs to the end without a break, so the last format of that name wins. A format
    // with an empty name can be listed but is not chosen here.
    for (const FileFormat& each : formats())
        if (!each.name.empty() && formatName == each.name) format = &each;
    if (!format || format->writer == Writer::None) return kBadParameterHostErr;
    std::string text = format->writer == Writer::Svg ? documentToSvg(document) : documentToJson(document);
    // Empty text is taken to mean that there is no such document, and the file is then not
    // touched.
    if (text.empty()) return kNoDocumentErr;
    return writeTextFile(path, text) ? kNoErr : kCantHappenErr;
}

void grantFileFormatSuites(Host& host)
{
    host.grantSuite(kAIFileFormatSuite, kAIFileFormatSuiteVersion, &kFileFormatSuite);
}

}  // namespace qmhost
