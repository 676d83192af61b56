// The host's colour conversion: a plain, deterministic model of the seven conversion spaces. Spaces
// of one colour model copy their values, so that identity and gray-to-gray conversions are exact;
// other pairs meet in RGB (gray as equal channels, naive CMYK).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/ColorProfiles.h"
#include "host/SuiteSupport.h"
#include "host/SuiteGrants.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIColor.h"

namespace qmhost {

namespace {

// What a conversion space comes down to once alpha is set aside. Two spaces with the same model
// exchange their values unchanged, while differing models go through RGB.
enum class ColorModel { Bitmap, Gray, RGB, CMYK };

// The number of values leaves alpha out, so it is also the index at which alpha sits. CMYK with
// alpha has 4 values and alpha at index 4, which makes a sample of five numbers.
struct SpaceModel {
    ColorModel model;
    int values;
    bool alpha;
};

// Indexed by the space's value.
constexpr SpaceModel kSpaceModels[] = {
    {ColorModel::Bitmap, 1, false}, {ColorModel::Gray, 1, false}, {ColorModel::RGB, 3, false},
    {ColorModel::RGB, 3, true},     {ColorModel::CMYK, 4, false}, {ColorModel::CMYK, 4, true},
    {ColorModel::Gray, 1, true},
};

// The threshold belongs to white: a gray of exactly 0.5 becomes 1.
constexpr float kBitmapThreshold = 0.5f;
constexpr float kOpaque = 1.0f;

// The range is checked before the table is indexed. A space outside it gives null, which the
// conversion reports as a bad parameter.
const SpaceModel* modelOf(ConversionSpace space)
{
    int32_t index = static_cast<int32_t>(space);
    return index >= kFirstConversionSpace && index <= kLastConversionSpace ? &kSpaceModels[index] : nullptr;
}

struct Rgb {
    double red;
    double green;
    double blue;
};

// Gray and bitmap samples are intensities: 1 is white.
Rgb toRgb(ColorModel model, const ASReal* values)
{
    switch (model) {
        case ColorModel::RGB: return {values[0], values[1], values[2]};
        case ColorModel::CMYK: {
            // Black scales all three channels alike. With cyan 0.2 and black 0.5, white is 0.5 and
            // red comes out as 0.8 * 0.5 = 0.4.
            double white = 1.0 - values[3];
            return {(1.0 - values[0]) * white, (1.0 - values[1]) * white, (1.0 - values[2]) * white};
        }
        // Bitmap and gray both carry one intensity, repeated in each channel.
        default: return {values[0], values[0], values[0]};
    }
}

void fromRgb(ColorModel model, const Rgb& rgb, ASReal* values)
{
    // A plain mean without luminance weights: pure red gives 1/3, which a bitmap target then turns
    // to 0.
    double gray = (rgb.red + rgb.green + rgb.blue) / 3.0;
    switch (model) {
        case ColorModel::Bitmap: values[0] = gray >= kBitmapThreshold ? 1.0f : 0.0f; break;
        case ColorModel::Gray: values[0] = static_cast<ASReal>(gray); break;
        case ColorModel::RGB:
            values[0] = static_cast<ASReal>(rgb.red);
            values[1] = static_cast<ASReal>(rgb.green);
            values[2] = static_cast<ASReal>(rgb.blue);
            break;
        case ColorModel::CMYK: {
            // The strongest channel sets black, and the inks are measured against what is left.
            // RGB (0.4, 0.2, 0) gives black 0.6 and white 0.4, hence cyan 0, magenta 0.5 and
            // yellow 1.
            double black = 1.0 - std::max({rgb.red, rgb.green, rgb.blue});
            double white = 1.0 - black;
            auto ink = [&](double channel) {
                // Pure black leaves no white to divide by, so its inks are 0 and black alone is 1.
                return white > 0 ? static_cast<ASReal>((white - channel) / white) : 0.0f;
            };
            values[0] = ink(rgb.red);
            values[1] = ink(rgb.green);
            values[2] = ink(rgb.blue);
            values[3] = static_cast<ASReal>(black);
            break;
        }
    }
}

// Converts one sample. Colour values come first and alpha after them, and both buffers must be as
// long as their space requires. Nothing is written to the target when a space is unknown or a
// sample pointer is null.
ASErr colorConversionConvertSampleColor(ConversionSpace sourceSpace, const ASReal* sourceSample,
                                        ConversionSpace targetSpace, ASReal* targetSample, AIColorConvertOptions options,
                                        ASBoolean* inGamut)
{
    QM_ENTER(AIColorConversion, ConvertSampleColor, sourceSpace, sourceSample, targetSpace, targetSample, options,
             inGamut);
    const SpaceModel* from = modelOf(sourceSpace);
    const SpaceModel* to = modelOf(targetSpace);
    if (!from || !to || !sourceSample || !targetSample) return kBadParameterHostErr;
    // Equal models have equal value counts, so the target's count fits the source too. RGB to RGB
    // with alpha copies three values here and leaves index 3 to the alpha step.
    if (from->model == to->model)
        std::copy(sourceSample, sourceSample + to->values, targetSample);
    else
        fromRgb(to->model, toRgb(from->model, sourceSample), targetSample);
    // Source alpha is carried over, or taken as opaque when the source has none. A target without
    // alpha drops it. The two indices can differ: gray keeps alpha at 1, RGB at 3.
    if (to->alpha) targetSample[to->values] = from->alpha ? sourceSample[from->values] : kOpaque;
    // The caller may pass null here. This model reports each finished conversion as in gamut.
    if (inGamut) *inGamut = true;
    return kNoErr;
}

const AIColorConversionSuite kColorConversionSuite = {
    .ConvertSampleColor = colorConversionConvertSampleColor,
};

}  // namespace

namespace {

// Profiles handed out and not yet freed, with their data.
std::map<uint32_t, std::vector<char>>& liveProfiles()
{
    static std::map<uint32_t, std::vector<char>> profiles;
    return profiles;
}

bool& damagedProfiles()
{
    static bool damaged = false;
    return damaged;
}

// The array's size counts the terminating zero, so a damaged profile is 27 bytes long: 26
// characters and the zero.
constexpr char kDamagedProfileData[] = "This is no colour profile.";

// Kind 1 is the host's RGB profile, kind 2 its gray one; the files are written at build time.
bool readProfileOfKind(int32_t kind, std::vector<char>* data)
{
    // The kind is checked before the damaged switch, so an unknown kind fails in either mode.
    const char* file = kind == 1 ? "rgb.icc" : kind == 2 ? "gray.icc" : nullptr;
    if (!file) return false;
    if (damagedProfiles()) {
        data->assign(kDamagedProfileData, kDamagedProfileData + sizeof(kDamagedProfileData));
        return true;
    }
    std::ifstream in(std::string(QM_PROFILE_DIR) + "/" + file, std::ios::binary);
    // A file that cannot be opened reads as empty, and empty data counts as failure.
    data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !data->empty();
}

// The data is read before an id is made, so a failed call adds nothing to the live profiles. Each
// success adds an entry of its own, even for a kind already handed out, and each needs its own
// free.
ASErr profileGet(int32_t kind, AIColorProfile* profile)
{
    QM_ENTER(OverrideAIColorConversion, GetProfile, kind, profile);
    std::vector<char> data;
    if (!readProfileOfKind(kind, &data)) return kBadParameterHostErr;
    uint32_t made = newHandleId();
    liveProfiles()[made] = std::move(data);
    *profile = handleFromId<AIColorProfile>(made);
    return kNoErr;
}

// Meant for two calls: one with null data to learn the size, then one with a buffer whose capacity
// is in the size. For 27 bytes of data, a capacity of 20 fails and leaves the size at 20, while
// 100 copies 27 bytes and sets the size to 27.
ASErr profileGetData(AIColorProfile profile, uint32_t* size, void* data)
{
    QM_ENTER(OverrideAIColorConversion, GetProfileData, profile, size, data);
    auto found = liveProfiles().find(id(profile));
    if (found == liveProfiles().end()) return kBadHandleErr;
    if (data) {
        if (*size < found->second.size()) return kBadParameterHostErr;
        std::memcpy(data, found->second.data(), found->second.size());
    }
    *size = static_cast<uint32_t>(found->second.size());
    return kNoErr;
}

// Removing the entry is what lowers the live count. A second free of the same profile finds
// nothing and returns the bad handle error.
ASErr profileFree(AIColorProfile profile)
{
    QM_ENTER(OverrideAIColorConversion, FreeProfile, profile);
    return liveProfiles().erase(id(profile)) ? kNoErr : kBadHandleErr;
}

const OverrideAIColorConversionSuite kProfileSuite = {
    .GetProfile = profileGet,
    .GetProfileData = profileGetData,
    .FreeProfile = profileFree,
};

}  // namespace

int liveColorProfiles()
{
    SuiteLock lock(Host::instance().mutex());
    return static_cast<int>(liveProfiles().size());
}

// Profiles already out keep their data, since it was read when they were made. The switch stays as
// set until the next call.
void handOutDamagedProfiles(bool damaged)
{
    SuiteLock lock(Host::instance().mutex());
    damagedProfiles() = damaged;
}

void grantColorSuites(Host& host)
{
    host.grantSuite(kAIColorConversionSuite, kAIColorConversionSuiteVersion, &kColorConversionSuite);
    host.grantSuite(kOverrideAIColorConversionSuite, kOverrideAIColorConversionSuiteVersion, &kProfileSuite);
    // Host strings are granted here too: the colour and text values the plug-in exchanges start with them.
    grantUnicodeStringSuite(host);
}

}  // namespace qmhost
