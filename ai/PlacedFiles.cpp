// Placing files through the host's "AI Placed Suite".
#include "ai/PlacedFiles.h"

#include <optional>

#include "engine/DocumentSwitch.h"
#include "engine/QuillmorphException.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

constexpr char kCannotPlace[] = "Unable to create placed item.";

}  // namespace

AIArtHandle placeFile(JNIEnv* env, AIDocumentHandle document, jobject file, bool linked)
{
    activateDocument(document);
    PlaceRequest request = {};
    // The host reads the path while it executes the request, so the path lives as long as this call.
    std::optional<HostFilePath> path;
    if (file) {
        PlatformFileSpec spec;
        if (!fromJavaFile(env, file, &spec)) throw new StringException(kCannotPlace);
        request.file = &path.emplace(spec);
    }
    request.link = linked ? kPlaceLinked : kPlaceEmbedded;
    if (sAIPlaced->ExecPlaceRequest(&request) || !request.art) throw new StringException(kCannotPlace);
    return request.art;
}
