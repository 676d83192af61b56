// Placing files: what the host makes of a file's content, and the art it places for it. Files are
// known by their content: images (JPEG, PNG, GIF, TGA, PSD and TIFF), the host's own documents and
// encapsulated PostScript with a bounding box.
#pragma once

#include <cstdint>
#include <string>

#include "host/PlacedContent.h"
#include "sdk/ASTypes.h"

namespace qmhost {

constexpr ASErr kUnknownFileContentErr = fourCharCode("FMT?");
constexpr ASErr kUnreadableFileErr = fourCharCode("FNF?");

// A file as the host can place it.
struct PlaceableFile {
    int16_t placedType = kImagePlacedType;
    RealRect box = {0, 0, 0, 0};  // its contents in their own coordinates
    RasterImage image;            // an image's pixels
    std::string document;         // an own document's text
};

ASErr readPlaceableFile(const std::string& path, PlaceableFile* file);

// New art for the file at the insertion point of the current document: placed art when linked, else
// what embedding that would give.
ASErr placeFile(const std::string& path, bool linked, uint32_t* art);
// Replaces linked placed art by the contents of its file, read again, under the placed art's matrix;
// the new art takes the placed art's place and its selection.
ASErr embedPlacedArt(uint32_t placed, uint32_t* embedded);

// Placed art of the contents inside the parent, on top of its other children, for fixtures.
uint32_t newPlacedArt(uint32_t parent, const PlacedContent& content);

}  // namespace qmhost
