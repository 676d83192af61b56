// The "AI Placed Suite" over the host's placed art.
#include "host/PlacedSuites.h"

#include "host/ApplicationModel.h"
#include "host/PlacedFiles.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIPlaced.h"
#include "sdk/HostFilePath.h"

namespace qmhost {

namespace {

// The record behind placeCalls and embedCalls. Entries are only added here, so a test sees the
// calls of the whole process, in order.
struct PlacedCalls {
    std::vector<PlaceCall> places;
    std::vector<EmbedCall> embeds;
};

// The record is made at first use and shared by the suite's functions and the test accessors.
PlacedCalls& calls()
{
    static PlacedCalls recorded;
    return recorded;
}

// The placed art behind the handle; other art has no placed contents to ask about.
ASErr findPlaced(AIArtHandle art, Art** placed)
{
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    // This includes art that was embedded as a raster or a group: after embedding an image, its
    // new handle gets this error from the calls below. Embedded PostScript remains placed art and
    // still answers.
    if (target->type != kPlacedArt) return kBadParameterHostErr;
    *placed = target;
    return kNoErr;
}

ASErr placedExecPlaceRequest(PlaceRequest* request)
{
    QM_ENTER(AIPlaced, ExecPlaceRequest, request);
    if (!request) return kBadParameterHostErr;
    AIFilePathRef file = request->file ? request->file->hostPath() : nullptr;
    const std::string* path = file ? filePathOf(id(file)) : nullptr;
    // Recorded before the checks, so tests also see requests that are then refused. An unknown
    // path is recorded with withFile true and an empty path; a null request leaves no entry.
    calls().places.push_back({request->method, request->file != nullptr, path ? *path : std::string(), request->link});
    // Placing new art is the one method carried out, linked or embedded; any other combination is
    // refused before the file is looked at.
    if (request->method != kPlaceNewArt || !request->file ||
        (request->link != kPlaceLinked && request->link != kPlaceEmbedded))
        return kBadParameterHostErr;
    // A file reference was given, but the host knows no path for it: a bad handle rather than a
    // bad parameter.
    if (!path) return kBadHandleErr;
    uint32_t made = 0;
    if (ASErr error = placeFile(*path, request->link == kPlaceLinked, &made)) return error;
    // Written only on success, so a failed request keeps the art it came with.
    request->art = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

ASErr placedGetPlacedMatrix(AIArtHandle art, RealMatrix* matrix)
{
    QM_ENTER(AIPlaced, GetPlacedMatrix, art, matrix);
    Art* placed = nullptr;
    // The handle is checked before the out pointer, here and in the calls below, so a bad handle
    // is the error reported when both are wrong.
    if (ASErr error = findPlaced(art, &placed)) return error;
    if (!matrix) return kBadParameterHostErr;
    *matrix = placed->placed.matrix;
    return kNoErr;
}

ASErr placedSetPlacedMatrix(AIArtHandle art, const RealMatrix* matrix)
{
    QM_ENTER(AIPlaced, SetPlacedMatrix, art, matrix);
    Art* placed = nullptr;
    if (ASErr error = findPlaced(art, &placed)) return error;
    if (!matrix) return kBadParameterHostErr;
    placed->placed.matrix = *matrix;
    // The outline is derived from box and matrix, so it must be rebuilt whenever the matrix
    // changes. A 200 by 100 box under a matrix that doubles it gets an outline of 400 by 200,
    // while the box stays as it is.
    placed->segments = contentOutline(placed->placed);
    return kNoErr;
}

ASErr placedEmbedPlaced(AIArtHandle art, AIArtHandle* embedded, ASBoolean askForOptions)
{
    QM_ENTER(AIPlaced, EmbedPlaced, art, embedded, askForOptions);
    // Recorded first, so an attempt on a bad handle shows up too. The wish for options is only
    // recorded; the embedding goes the same way with or without it.
    calls().embeds.push_back({id(art), askForOptions != 0});
    Art* placed = nullptr;
    if (ASErr error = findPlaced(art, &placed)) return error;
    if (!embedded) return kBadParameterHostErr;
    uint32_t made = 0;
    if (ASErr error = embedPlacedArt(id(art), &made)) return error;
    *embedded = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

// Gives the box in the contents' own coordinates, without the matrix; a caller who wants the place
// in the document must apply GetPlacedMatrix to it.
ASErr placedGetPlacedBoundingBox(AIArtHandle art, RealRect* bounds)
{
    QM_ENTER(AIPlaced, GetPlacedBoundingBox, art, bounds);
    Art* placed = nullptr;
    if (ASErr error = findPlaced(art, &placed)) return error;
    if (!bounds) return kBadParameterHostErr;
    *bounds = placed->placed.box;
    return kNoErr;
}

ASErr placedGetPlacedFilePath(AIArtHandle art, AIUnicodeStringRef* path)
{
    QM_ENTER(AIPlaced, GetPlacedFilePath, art, path);
    Art* placed = nullptr;
    if (ASErr error = findPlaced(art, &placed)) return error;
    // Embedded contents have no file, so there is no path to answer for them.
    if (!path || placed->placed.file.empty()) return kBadParameterHostErr;
    *path = newUnicodeString(utf16FromUtf8(placed->placed.file));
    return kNoErr;
}

ASErr placedGetPlacedType(AIArtHandle art, int16_t* type)
{
    QM_ENTER(AIPlaced, GetPlacedType, art, type);
    Art* placed = nullptr;
    if (ASErr error = findPlaced(art, &placed)) return error;
    if (!type) return kBadParameterHostErr;
    *type = placed->placed.placedType;
    return kNoErr;
}

AIPlacedSuite placedSuite()
{
    // Value-initialised, so a member not set below is a null pointer.
    AIPlacedSuite suite{};
    suite.ExecPlaceRequest = placedExecPlaceRequest;
    suite.GetPlacedMatrix = placedGetPlacedMatrix;
    suite.SetPlacedMatrix = placedSetPlacedMatrix;
    suite.EmbedPlaced = placedEmbedPlaced;
    suite.GetPlacedBoundingBox = placedGetPlacedBoundingBox;
    suite.GetPlacedFilePath = placedGetPlacedFilePath;
    suite.GetPlacedType = placedGetPlacedType;
    return suite;
}

}  // namespace

std::vector<PlaceCall> placeCalls()
{
    // The lists are copied under the host's lock, so the caller's copy does not change with later
    // calls.
    SuiteLock lock(Host::instance().mutex());
    return calls().places;
}

std::vector<EmbedCall> embedCalls()
{
    SuiteLock lock(Host::instance().mutex());
    return calls().embeds;
}

void grantPlacedSuites(Host& host)
{
    // The host is given a pointer to the suite, which must outlive this call; the static keeps it
    // for the rest of the process.
    static const AIPlacedSuite kPlacedSuite = placedSuite();
    host.grantSuite(kAIPlacedSuite, kAIPlacedSuiteVersion, &kPlacedSuite);
}

}  // namespace qmhost
