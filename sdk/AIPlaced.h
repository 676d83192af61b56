// Placed art: art that shows the contents of an outside file (an image, a PostScript file or one of
// the host's own documents), linked to the file or embedded into the document.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

class HostFilePath;
typedef struct _AIUnicodeString* AIUnicodeStringRef;

// What a placed file holds; the host tells files by their content, not by their names.
constexpr int16_t kEPSPlacedType = 0;
constexpr int16_t kImagePlacedType = 1;
constexpr int16_t kDocumentPlacedType = 2;

// The one method of a place request: new art at the insertion point of the current document.
constexpr int32_t kPlaceNewArt = 0;

// Link flags of a place request.
constexpr int16_t kPlaceEmbedded = 0;
constexpr int16_t kPlaceLinked = 1;

// The host's order of fields; the art handle and the file pointer are pointer-sized here.
struct PlaceRequest {
    int32_t method;
    int32_t options;           // 0: none
    AIArtHandle art;           // out: the new art
    const HostFilePath* file;  // the file to place; null places nothing
    int32_t fileType;          // 0: known by its content
    int16_t link;              // kPlaceLinked, or kPlaceEmbedded for what embedding the file gives
    int32_t reserved;
};

static_assert(offsetof(PlaceRequest, options) == 4 && offsetof(PlaceRequest, art) == 8 &&
                  offsetof(PlaceRequest, file) == 16 && offsetof(PlaceRequest, fileType) == 24 &&
                  offsetof(PlaceRequest, link) == 28 && offsetof(PlaceRequest, reserved) == 32 &&
                  sizeof(PlaceRequest) == 40,
              "the art handle and the file pointer aligned to their 8 bytes");

struct AIPlacedSuite {
    // Linked, the new art is placed art (kPlacedArt) of the file's own size, one point per pixel;
    // embedded, it is what embedding placed art of the file gives.
    ASErr (*ExecPlaceRequest)(PlaceRequest* request);
    // The matrix that puts the file's contents into the document.
    ASErr (*GetPlacedMatrix)(AIArtHandle art, RealMatrix* matrix);
    ASErr (*SetPlacedMatrix)(AIArtHandle art, const RealMatrix* matrix);
    // Replaces linked placed art by the file's contents: raster art for an image, a group for a
    // document; PostScript stays placed art, without its link. The stand-in host has no options to
    // ask for.
    ASErr (*EmbedPlaced)(AIArtHandle art, AIArtHandle* embedded, ASBoolean askForOptions);
    // The box of the file's contents in their own coordinates, before the matrix.
    ASErr (*GetPlacedBoundingBox)(AIArtHandle art, RealRect* bounds);
    // A new host string for the caller to dispose of; art without a link has no file.
    ASErr (*GetPlacedFilePath)(AIArtHandle art, AIUnicodeStringRef* path);
    ASErr (*GetPlacedType)(AIArtHandle art, int16_t* type);
};
