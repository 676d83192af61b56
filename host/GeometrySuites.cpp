// The suites of coordinates, matrices and transformations.
#include <cmath>

#include "host/ArtworkSuites.h"
#include "host/SuiteSupport.h"
#include "sdk/AIHardSoft.h"
#include "sdk/AIRealMath.h"
#include "sdk/AITransformArt.h"

namespace qmhost {

namespace {

// Soft coordinates are hard ones measured from the current document's ruler origin.
ASErr moveTranslation(RealMatrix* matrix, float sign)
{
    // Looked up on each call, so a change of current document or of its ruler origin counts from
    // the next call on.
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    // Only the translation moves; scale and rotation are the same in both systems. With the origin
    // at (100, 50), hardening a translation of (10, 20) gives (110, 70), and softening that with
    // sign -1 gives (10, 20) again.
    matrix->tx += sign * current->rulerOrigin.x;
    matrix->ty += sign * current->rulerOrigin.y;
    return kNoErr;
}

ASErr hardSoftRealMatrixHarden(RealMatrix* matrix)
{
    QM_ENTER(AIHardSoft, RealMatrixHarden, matrix);
    return moveTranslation(matrix, 1);
}

ASErr hardSoftRealMatrixSoften(RealMatrix* matrix)
{
    QM_ENTER(AIHardSoft, RealMatrixSoften, matrix);
    return moveTranslation(matrix, -1);
}

void realMathRealMatrixSetIdentity(RealMatrix* matrix)
{
    QM_ENTER_VOID(AIRealMath, RealMatrixSetIdentity, matrix);
    *matrix = RealMatrix{1, 0, 0, 1, 0, 0};
}

// Replaces the whole matrix, translation included; it does not multiply the scale into what was
// there.
void realMathRealMatrixSetScale(RealMatrix* matrix, ASReal horizontal, ASReal vertical)
{
    QM_ENTER_VOID(AIRealMath, RealMatrixSetScale, matrix, horizontal, vertical);
    *matrix = RealMatrix{horizontal, 0, 0, vertical, 0, 0};
}

// The length of the transformed unit x, and the area it spans with the transformed unit y divided
// by it, so that a mirror shows in the sign of the vertical factor.
void realMathRealMatrixGetScale(const RealMatrix* matrix, ASReal* horizontal, ASReal* vertical)
{
    QM_ENTER_VOID(AIRealMath, RealMatrixGetScale, matrix, horizontal, vertical);
    // A length, so the horizontal factor is never negative, even when the matrix mirrors x.
    double h = std::hypot(double{matrix->a}, double{matrix->b});
    // For the matrix {-2, 0, 0, 3, 0, 0} the length is 2 and the determinant -6, so the factors
    // are 2 and -3: the mirror moves to the vertical one. When the length is 0 there is nothing to
    // divide by, and the length of the transformed unit y serves instead, without a sign.
    double determinant = double{matrix->a} * matrix->d - double{matrix->b} * matrix->c;
    *horizontal = static_cast<ASReal>(h);
    *vertical = static_cast<ASReal>(h > 0 ? determinant / h : std::hypot(double{matrix->c}, double{matrix->d}));
}

ASReal realMathRealSqrt(ASReal value)
{
    QM_ENTER_VALUE(AIRealMath, RealSqrt, 0, value);
    return std::sqrt(value);
}

ASBoolean realMathRealPointClose(const RealPoint* first, const RealPoint* second, ASReal tolerance)
{
    QM_ENTER_VALUE(AIRealMath, RealPointClose, {}, first, second, tolerance);
    // A missing point is close to nothing.
    if (!first || !second) return false;
    // The limit itself counts as close: (0, 0) and (3, 4) are close at tolerance 5. At tolerance 0
    // only equal points are.
    return std::hypot(double{first->x} - second->x, double{first->y} - second->y) <= tolerance;
}

ASErr transformArtTransformArt(AIArtHandle art, const RealMatrix* matrix, ASReal lineScale, int32_t flags)
{
    QM_ENTER(AITransformArt, TransformArt, art, matrix, lineScale, flags);
    if (!matrix) return kBadParameterHostErr;
    // The model's only answer is true or false, so every failure it reports becomes a bad handle.
    return artwork().transform(id(art), *matrix, lineScale, flags) ? kNoErr : kBadHandleErr;
}

const AIHardSoftSuite kHardSoftSuite = {
    .RealMatrixHarden = hardSoftRealMatrixHarden,
    .RealMatrixSoften = hardSoftRealMatrixSoften,
};
const AIRealMathSuite kRealMathSuite = {
    .RealMatrixSetIdentity = realMathRealMatrixSetIdentity,
    .RealMatrixSetScale = realMathRealMatrixSetScale,
    .RealMatrixGetScale = realMathRealMatrixGetScale,
    .RealSqrt = realMathRealSqrt,
    .RealPointClose = realMathRealPointClose,
};
const AITransformArtSuite kTransformArtSuite = {
    .TransformArt = transformArtTransformArt,
};

}  // namespace

// The host is given the addresses of the tables, which is why they are constants of the namespace
// and not locals of this function.
void grantGeometrySuites(Host& host)
{
    host.grantSuite(kAIHardSoftSuite, kAIHardSoftSuiteVersion, &kHardSoftSuite);
    host.grantSuite(kAIRealMathSuite, kAIRealMathSuiteVersion, &kRealMathSuite);
    host.grantSuite(kAITransformArtSuite, kAITransformArtSuiteVersion, &kTransformArtSuite);
}

}  // namespace qmhost
