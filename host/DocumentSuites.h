// What the document, file-format and matching suites share with the suites of other units.
#pragma once

#include <string>
#include <vector>

#include "sdk/AISuites.h"

namespace qmhost {

// A write the document suite was asked for, as it received it.
struct WriteCall {
    std::string path;
    std::string format;
    int32_t options;
    bool ask;
};
std::vector<WriteCall> writeCalls();

// The host's file formats.
uint32_t nativeFileFormat();
// Lists one more format after the host's own, for a test that needs one; a format that writes
// writes the host's own documents. Its handle's id.
uint32_t addFileFormat(const std::string& name, const std::string& title, const std::string& extension,
                       int32_t options, bool writes = false);
// Writes the document through the named format; an unknown name or a format that cannot write fails.
ASErr writeDocumentWithFormat(uint32_t document, const std::string& path, const std::string& formatName);

// Art of the current document matching any of the specifications, parents before their contents;
// layers' group art included.
std::vector<uint32_t> matchingArt(const ArtMatchSpec* specs, int16_t count);
ASErr matchingGetMatchingArt(const ArtMatchSpec* specs, int16_t count, AIArtHandle*** matches, int32_t* found);
ASErr matchingIsSomeArtSelected(ASBoolean* selected);

}  // namespace qmhost
