// The "AI Raster Suite": raster art's description, matrix and pixel tiles (host/RasterPixels.h).
#include "host/RasterPixels.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIRaster.h"

namespace qmhost {

namespace {

// Under the host's lock: the raster art the handle names, or null for other art and unknown handles.
Art* rasterArt(AIArtHandle raster)
{
    // The type test matters as much as the lookup: a handle naming a path or a group is refused
    // like an unknown one, so the entries below can use the raster parts of the art without asking
    // again.
    Art* art = artwork().findArt(id(raster));
    return art && art->type == kRasterArt ? art : nullptr;
}

ASErr getRasterInfo(AIArtHandle raster, RasterInfo* info)
{
    // Records the call and takes the lock for the rest of the function. An injected failure
    // returns here, before any argument is looked at.
    QM_ENTER(AIRaster, GetRasterInfo, raster, info);
    Art* art = rasterArt(raster);
    // The handle is judged before the pointer: a bad handle together with a null info answers
    // kBadHandleErr.
    if (!art) return kBadHandleErr;
    if (!info) return kBadParameterHostErr;
    *info = rasterInfoOf(*art);
    return kNoErr;
}

ASErr setRasterInfo(AIArtHandle raster, const RasterInfo* info)
{
    QM_ENTER(AIRaster, SetRasterInfo, raster, info);
    Art* art = rasterArt(raster);
    if (!art) return kBadHandleErr;
    if (!info) return kBadParameterHostErr;
    // The Art reference selects the function of host/RasterPixels.h; this entry of the same name
    // takes a handle, so the call does not recurse.
    return setRasterInfo(*art, *info);
}

ASErr getRasterMatrix(AIArtHandle raster, RealMatrix* matrix)
{
    QM_ENTER(AIRaster, GetRasterMatrix, raster, matrix);
    Art* art = rasterArt(raster);
    if (!art) return kBadHandleErr;
    if (!matrix) return kBadParameterHostErr;
    *matrix = art->placed.matrix;
    return kNoErr;
}

ASErr setRasterMatrix(AIArtHandle raster, const RealMatrix* matrix)
{
    QM_ENTER(AIRaster, SetRasterMatrix, raster, matrix);
    Art* art = rasterArt(raster);
    if (!art) return kBadHandleErr;
    if (!matrix) return kBadParameterHostErr;
    // Goes through the model function instead of assigning placed.matrix, because the art's
    // outline has to follow the matrix.
    setRasterMatrix(*art, *matrix);
    return kNoErr;
}

ASErr getRasterTile(AIArtHandle raster, const RasterSlice* artSlice, RasterTile* tile, const RasterSlice* tileSlice)
{
    QM_ENTER(AIRaster, GetRasterTile, raster, artSlice, tile, tileSlice);
    Art* art = rasterArt(raster);
    if (!art) return kBadHandleErr;
    if (!artSlice || !tile || !tileSlice) return kBadParameterHostErr;
    // The tile description is passed as const: only the pixels it lays out are written.
    return readRasterTile(*art, *artSlice, *tile, *tileSlice);
}

ASErr setRasterTile(AIArtHandle raster, const RasterSlice* artSlice, const RasterTile* tile,
                    const RasterSlice* tileSlice)
{
    QM_ENTER(AIRaster, SetRasterTile, raster, artSlice, tile, tileSlice);
    Art* art = rasterArt(raster);
    if (!art) return kBadHandleErr;
    if (!artSlice || !tile || !tileSlice) return kBadParameterHostErr;
    return writeRasterTile(*art, *artSlice, *tile, *tileSlice);
}

// The order of the members must follow the suite's declaration, as designated initializers
// require. A member not named here would be null.
const AIRasterSuite kRasterSuite = {
    .GetRasterInfo = getRasterInfo,
    .SetRasterInfo = setRasterInfo,
    .GetRasterMatrix = getRasterMatrix,
    .SetRasterMatrix = setRasterMatrix,
    .GetRasterTile = getRasterTile,
    .SetRasterTile = setRasterTile,
};

}  // namespace

// The host is given the table's address, which stays valid because the table has static storage.
void grantRasterSuites(Host& host) { host.grantSuite(kAIRasterSuite, kAIRasterSuiteVersion, &kRasterSuite); }

}  // namespace qmhost
