// The tracing suite over the host's live tracings (host/TracingModel.h): making a tracing of raster
// art, tracing it again and handing out its options dictionary.
#include <string>
#include <vector>

#include "host/ArtworkModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/TracingModel.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

// The options a new tracing starts with.
struct DefaultOption {
    const char* key;
    DictionaryEntry::Type type;
    int32_t integer;  // also a boolean's 0 or 1
    float real;
};
// Each row fills the value column that its type reads and leaves the other at 0: the resolution is
// the real 72, the threshold the integer 128, and a boolean such as tracing/fills the integer 1.
const DefaultOption kDefaultOptions[] = {
    {"adobe/tracing/resample", DictionaryEntry::kBoolean, 0, 0},
    {"adobe/tracing/resolution", DictionaryEntry::kReal, 0, 72},
    {"adobe/tracing/mode", DictionaryEntry::kInteger, 0, 0},
    {"adobe/tracing/ip/blur", DictionaryEntry::kReal, 0, 0},
    {"adobe/tracing/ip/threshold", DictionaryEntry::kInteger, 128, 0},
    {"adobe/tracing/ip/maxcolors", DictionaryEntry::kInteger, 6, 0},
    {"adobe/tracing/tracing/fills", DictionaryEntry::kBoolean, 1, 0},
    {"adobe/tracing/tracing/strokes", DictionaryEntry::kBoolean, 0, 0},
    {"adobe/tracing/tracing/maxstrokeweight", DictionaryEntry::kReal, 0, 10},
    {"adobe/tracing/tracing/minstrokelength", DictionaryEntry::kReal, 0, 20},
    {"adobe/tracing/tracing/pathtightness", DictionaryEntry::kReal, 0, 2},
    {"adobe/tracing/tracing/cornerangle", DictionaryEntry::kReal, 0, 20},
    {"adobe/tracing/tracing/minimumarea", DictionaryEntry::kInteger, 10, 0},
    {"adobe/tracing/visualize/vector", DictionaryEntry::kInteger, 1, 0},
    {"adobe/tracing/visualize/raster", DictionaryEntry::kInteger, 0, 0},
    {"adobe/tracing/output/livepaint", DictionaryEntry::kBoolean, 0, 0},
};

// Dictionaries file their entries under numbers, not texts. Both the defaults and
// dropTracingOption get the number here, so the same text reaches the same entry.
uint32_t keyId(const std::string& key) { return id(Host::instance().dictionaryKey(key.c_str())); }

// The caller must keep the id: newTracing stores it in the art's tracingOptions, and
// dropTracingOptions later disowns the dictionary through it.
uint32_t newDefaultOptions()
{
    uint32_t options = artwork().newDictionary();
    for (const DefaultOption& option : kDefaultOptions) {
        DictionaryEntry entry{option.type};
        // All the value fields are filled whatever the type, so one loop serves every row. For
        // tracing/fills that gives integer 1, boolean true and real 0, and the type says which one
        // counts.
        entry.integer = option.integer;
        entry.boolean = option.integer != 0;
        entry.real = option.real;
        artwork().setEntry(options, keyId(option.key), entry);
    }
    return options;
}

// Null stands both for an unknown id and for art that is no tracing. A caller that must tell them
// apart, as getTracingOptions does, looks the art up first. It takes no lock itself.
Art* tracingOf(uint32_t art)
{
    Art* found = artwork().findArt(art);
    return found && found->tracing ? found : nullptr;
}

// Art the suite acts on, which lives in the tree of the current document.
Art* currentArt(AIArtHandle art)
{
    // Art without a parent and art of another document give the same null as an unknown handle, so
    // callers answer kBadHandleErr for all of them.
    Art* found = artwork().findArt(id(art));
    return found && found->parent && found->document == artwork().currentDocument() ? found : nullptr;
}

ASBoolean isTracing(AIArtHandle art)
{
    QM_ENTER_VALUE(AITracing, IsTracing, false, art);
    return tracingOf(id(art)) ? 1 : 0;
}

ASErr createTracing(PaintOrder order, AIArtHandle prep, AIArtHandle raster, AIArtHandle* tracing)
{
    QM_ENTER(AITracing, CreateTracing, order, prep, raster, tracing);
    // Handles are checked before kinds: a raster outside the current document is a bad handle,
    // while art there of another kind is a bad parameter. newTracing itself does not look at the
    // current document.
    Art* source = currentArt(raster);
    if (!source || !currentArt(prep)) return kBadHandleErr;
    if (source->type != kRasterArt) return kBadParameterHostErr;
    uint32_t made = newTracing(id(raster), order, id(prep));
    // The raster's kind was checked above, so a 0 comes from the placement. The caller's handle
    // stays unwritten then.
    if (!made) return kBadParameterHostErr;
    *tracing = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

ASErr updateTracing(AIArtHandle tracing)
{
    QM_ENTER(AITracing, UpdateTracing, tracing);
    Art* target = currentArt(tracing);
    if (!target) return kBadHandleErr;
    if (!target->tracing) return kBadParameterHostErr;
    // Nothing is computed or redrawn; the count is the whole effect, and tracingUpdates reads it.
    ++target->tracingUpdates;
    return kNoErr;
}

ASErr getTracingOptions(AIArtHandle tracing, AIDictionaryRef* options)
{
    QM_ENTER(AITracing, GetTracingOptions, tracing, options);
    if (!artwork().findArt(id(tracing))) return kBadHandleErr;
    Art* target = tracingOf(id(tracing));
    if (!target) return kBadParameterHostErr;
    // A tracing can be without options once dropTracingOptions has run, which is a different
    // answer from not being a tracing.
    if (!target->tracingOptions) return kNoSuchEntryErr;
    return handOutDictionary(target->tracingOptions, options);
}

const AITracingSuite kTracingSuite = {
    .IsTracing = isTracing,
    .CreateTracing = createTracing,
    .UpdateTracing = updateTracing,
    .GetTracingOptions = getTracingOptions,
};

}  // namespace

uint32_t newTracing(uint32_t raster, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Art* source = artwork().findArt(raster);
    if (!source || source->type != kRasterArt) return 0;
    // The art is placed before the options are made, so a refused placement leaves no dictionary
    // behind without an owner.
    uint32_t made = artwork().placeNewArt(kPluginArt, order, prep);
    if (!made) return 0;
    Art* tracing = artwork().findArt(made);
    tracing->tracing = true;
    // Only the id is kept; tracedRaster returns it as stored, without looking the raster up.
    tracing->tracedRaster = raster;
    tracing->tracingOptions = newDefaultOptions();
    return made;
}

uint32_t tracedRaster(uint32_t tracing)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = tracingOf(tracing);
    return target ? target->tracedRaster : 0;
}

int tracingUpdates(uint32_t tracing)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = tracingOf(tracing);
    return target ? target->tracingUpdates : 0;
}

uint32_t tracingOptionsOf(uint32_t tracing)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = tracingOf(tracing);
    return target ? target->tracingOptions : 0;
}

bool dropTracingOption(uint32_t tracing, const std::string& key)
{
    SuiteLock lock(Host::instance().mutex());
    // This takes the host's lock a second time on the same thread, which works because the mutex
    // is recursive.
    uint32_t options = tracingOptionsOf(tracing);
    return options && artwork().deleteEntry(options, keyId(key));
}

bool dropTracingOptions(uint32_t tracing)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = tracingOf(tracing);
    if (!target || !target->tracingOptions) return false;
    // The id is still needed to disown the dictionary, so the field is cleared afterwards. With
    // the field at 0, a second call returns false and disowns nothing twice.
    artwork().disownDictionary(target->tracingOptions);
    target->tracingOptions = 0;
    return true;
}

void grantTracingSuites(Host& host) { host.grantSuite(kAITracingSuite, kAITracingSuiteVersion, &kTracingSuite); }

}  // namespace qmhost
