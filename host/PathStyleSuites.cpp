// The path style suite: a style per art object, and the current style, which is the one the
// selected objects share (the host's own current style while nothing is selected).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "host/PathStyleModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// A value of the style with its flag in the map; the map's members are named as the style's.
struct StyleField {
    // Byte offset of the value in HostPathStyle, from which `size` bytes are compared or copied.
    size_t value;
    size_t size;
    // Byte offset in HostPathStyleMap of the int32 that marks the value; for a colour it is where
    // its HostColorMap starts.
    size_t flag;
};

// One member path serves both structs, so a member added here has to exist under the same name in
// the style and in the map. The null pointer sits inside sizeof, which does not evaluate it.
#define QM_STYLE_FIELD(member) \
    {offsetof(HostPathStyle, member), sizeof(static_cast<HostPathStyle*>(nullptr)->member), offsetof(HostPathStyleMap, member)}

// Each dash has its own entry, so styles that share dash[0] but differ in dash[1] still get the
// first one flagged.
const StyleField kValueFields[] = {
    QM_STYLE_FIELD(fillPaint),         QM_STYLE_FIELD(strokePaint),       QM_STYLE_FIELD(fill.overprint),
    QM_STYLE_FIELD(stroke.overprint),  QM_STYLE_FIELD(stroke.width),      QM_STYLE_FIELD(stroke.dashCount),
    QM_STYLE_FIELD(stroke.dashOffset), QM_STYLE_FIELD(stroke.dash[0]),    QM_STYLE_FIELD(stroke.dash[1]),
    QM_STYLE_FIELD(stroke.dash[2]),    QM_STYLE_FIELD(stroke.dash[3]),    QM_STYLE_FIELD(stroke.dash[4]),
    QM_STYLE_FIELD(stroke.dash[5]),    QM_STYLE_FIELD(stroke.cap),        QM_STYLE_FIELD(stroke.join),
    QM_STYLE_FIELD(stroke.miterLimit), QM_STYLE_FIELD(clip),              QM_STYLE_FIELD(lockClip),
    QM_STYLE_FIELD(evenOdd),           QM_STYLE_FIELD(resolution),
};
// Colours are flagged by kind and by component, with a HostColorMap.
const StyleField kColorFields[] = {QM_STYLE_FIELD(fill.color), QM_STYLE_FIELD(stroke.color)};

#undef QM_STYLE_FIELD

constexpr size_t kComponentSize = sizeof(float);

// An object without an entry in `byArt` has the default style; `current` comes into play when
// nothing is selected.
struct PathStyles {
    std::map<uint32_t, HostPathStyle> byArt;
    HostPathStyle current = defaultPathStyle();
};

PathStyles& pathStyles()
{
    static PathStyles styles;
    return styles;
}

// Uses find rather than operator[], so reading the style of unstyled art adds no entry for it.
HostPathStyle styleOfArt(uint32_t art)
{
    auto found = pathStyles().byArt.find(art);
    return found == pathStyles().byArt.end() ? defaultPathStyle() : found->second;
}

const char* bytesAt(const HostPathStyle& style, size_t offset) { return reinterpret_cast<const char*>(&style) + offset; }
char* bytesAt(HostPathStyle& style, size_t offset) { return reinterpret_cast<char*>(&style) + offset; }
int32_t& flagAt(HostPathStyleMap& map, size_t offset)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&map) + offset);
}
const int32_t& flagAt(const HostPathStyleMap& map, size_t offset)
{
    return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(&map) + offset);
}

// Compares each style's bytes with those of the first, so equality is bitwise: a float 0 and a
// float -0 count as different. The list must not be empty, because front() is read before the
// loop.
bool allAgree(const std::vector<HostPathStyle>& styles, size_t offset, size_t size)
{
    const char* first = bytesAt(styles.front(), offset);
    return std::all_of(styles.begin(), styles.end(),
                       [&](const HostPathStyle& style) { return std::memcmp(bytesAt(style, offset), first, size) == 0; });
}

void markSharedColor(const std::vector<HostPathStyle>& styles, const StyleField& field, HostPathStyleMap& map)
{
    // For a colour the flag offset leads to a whole HostColorMap, not to a single int32, hence the
    // cast.
    auto& known = reinterpret_cast<HostColorMap&>(flagAt(map, field.flag));
    known.kind = allAgree(styles, field.value + offsetof(HostColor, kind), sizeof(ColorKind));
    // Components are compared only between colours of one kind; otherwise their flags keep the 0
    // that sharedValues gave them.
    if (!known.kind) return;
    // Steps through the content one float at a time: with 4-byte floats, component 2 is compared
    // at 8 bytes past the start of the content.
    for (int i = 0; i < kColorMapComponents; ++i)
        known.components[i] = allAgree(styles, field.value + offsetof(HostColor, content) + i * kComponentSize,
                                       kComponentSize);
}

// Flags the values that all the styles share; the styles are never empty.
HostPathStyleMap sharedValues(const std::vector<HostPathStyle>& styles)
{
    // The zeroing matters, since markSharedColor leaves the component flags untouched when the
    // kinds differ.
    HostPathStyleMap map{};
    for (const StyleField& field : kValueFields) flagAt(map, field.flag) = allAgree(styles, field.value, field.size);
    for (const StyleField& field : kColorFields) markSharedColor(styles, field, map);
    return map;
}

// A colour changes as a whole, when the map marks its kind.
void applyMarked(HostPathStyle& target, const HostPathStyle& source, const HostPathStyleMap& map)
{
    // Copies a value only where its flag is set, so unmarked members of the target survive. For a
    // colour, field.size spans the whole HostColor, and the component flags play no part.
    auto copyMarked = [&](const StyleField& field) {
        if (flagAt(map, field.flag)) std::memcpy(bytesAt(target, field.value), bytesAt(source, field.value), field.size);
    };
    std::for_each(std::begin(kValueFields), std::end(kValueFields), copyMarked);
    std::for_each(std::begin(kColorFields), std::end(kColorFields), copyMarked);
}

std::vector<HostPathStyle> selectionStyles()
{
    std::vector<HostPathStyle> styles;
    for (uint32_t art : artwork().selectedArt()) styles.push_back(styleOfArt(art));
    // With nothing selected the host's current style stands in, which also keeps the list from
    // being empty, as allAgree requires.
    if (styles.empty()) styles.push_back(pathStyles().current);
    return styles;
}

ASErr pathStyleGetPathStyle(AIArtHandle art, HostPathStyle* style)
{
    QM_ENTER(AIPathStyle, GetPathStyle, art, style);
    if (!artwork().findArt(id(art))) return kBadHandleErr;
    if (!style) return kBadParameterHostErr;
    *style = styleOfArt(id(art));
    return kNoErr;
}

ASErr pathStyleSetPathStyle(AIArtHandle art, const HostPathStyle* style)
{
    QM_ENTER(AIPathStyle, SetPathStyle, art, style);
    if (!artwork().findArt(id(art))) return kBadHandleErr;
    if (!style) return kBadParameterHostErr;
    // Replaces the whole style, with no map to hold parts back, and creates the entry if the art
    // had none.
    pathStyles().byArt[id(art)] = *style;
    return kNoErr;
}

ASErr pathStyleGetCurrentPathStyle(HostPathStyle* style, HostPathStyleMap* map)
{
    QM_ENTER(AIPathStyle, GetCurrentPathStyle, style, map);
    if (!style || !map) return kBadParameterHostErr;
    // The style handed out is that of the first selected object, and the map tells which of its
    // values hold for the rest. With strokes 1 and 3 wide, the width comes back as 1 with its flag
    // at 0.
    std::vector<HostPathStyle> styles = selectionStyles();
    *style = styles.front();
    *map = sharedValues(styles);
    return kNoErr;
}

// The marked values become the host's current style too, which new art would take.
ASErr pathStyleSetCurrentPathStyle(const HostPathStyle* style, const HostPathStyleMap* map)
{
    QM_ENTER(AIPathStyle, SetCurrentPathStyle, style, map);
    if (!style || !map) return kBadParameterHostErr;
    applyMarked(pathStyles().current, *style, *map);
    for (uint32_t art : artwork().selectedArt()) {
        // Starts from the object's own style, so whatever the map leaves unmarked stays different
        // between objects: with only the miter limit marked, strokes 1 and 3 wide keep their
        // widths.
        HostPathStyle changed = styleOfArt(art);
        applyMarked(changed, *style, *map);
        pathStyles().byArt[art] = changed;
    }
    return kNoErr;
}

const AIPathStyleSuite kPathStyleSuite = {
    .GetPathStyle = pathStyleGetPathStyle,
    .SetPathStyle = pathStyleSetPathStyle,
    .GetCurrentPathStyle = pathStyleGetCurrentPathStyle,
    .SetCurrentPathStyle = pathStyleSetCurrentPathStyle,
};

}  // namespace

HostPathStyle defaultPathStyle()
{
    // Value-initialising sets the members not named below to zero, so all unstyled objects agree
    // on each value when sharedValues compares them.
    HostPathStyle style{};
    style.fill.color.kind = ColorKind::None;
    style.stroke.color.kind = ColorKind::None;
    style.stroke.width = 1;
    style.stroke.miterLimit = 4;
    style.resolution = 800;
    return style;
}

HostPathStyle pathStyleOf(uint32_t art)
{
    // Callers come from outside a suite call, so the host's mutex is taken here before the shared
    // map is read.
    SuiteLock lock(Host::instance().mutex());
    return styleOfArt(art);
}

void setPathStyleOf(uint32_t art, const HostPathStyle& style)
{
    SuiteLock lock(Host::instance().mutex());
    // Stores the style without asking whether the art exists, unlike pathStyleSetPathStyle, which
    // refuses an unknown handle.
    pathStyles().byArt[art] = style;
}

void grantPathStyleSuites(Host& host) { host.grantSuite(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kPathStyleSuite); }

}  // namespace qmhost
