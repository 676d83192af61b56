/*
 * Turns the arguments of suite calls into text and reads such text back. The argumentText
 * overloads share a few writers: plain numbers go through realText, strings through quotedText,
 * and records through valuesText, which joins their fields into one braced list. The readers undo
 * these forms: argumentNumber, argumentReal, argumentValues and unquotedText. Fields in a braced
 * list carry no names, so whoever reads one back goes by position, and the order written here must
 * stay as it is.
 */
#include "host/CallArguments.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "host/ApplicationModel.h"
#include "host/HostHandles.h"

namespace qmhost {

namespace {

// A size above 1 means a value already follows the brace, so a space is due: 1 and 0.5 give "{1
// 0.5}", and an empty list gives "{}".
std::string valuesText(std::initializer_list<double> values)
{
    std::string text = "{";
    for (double value : values) {
        if (text.size() > 1) text += ' ';
        text += realText(value);
    }
    return text + "}";
}

}  // namespace

// Whole values read as whole numbers, so that a handle's id in a record comes back exactly; nine
// digits give every float back exactly.
std::string realText(double value)
{
    char text[32];
    // The limit is 2 to the power 53, below which a double holds every whole number exactly. So
    // 3.0 is written "3", while 0.1f takes the other branch and becomes "0.100000001". Infinities
    // and NaN go there too.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        std::snprintf(text, sizeof(text), "%.0f", value);
    else
        std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

std::string pointerText(uintptr_t bits)
{
    if (!bits) return "null";
    char text[24];
    std::snprintf(text, sizeof(text), "0x%" PRIxPTR, bits);
    return text;
}

std::string quotedText(const char* text)
{
    // The bare word keeps a null pointer apart from a text that reads null, which is written with
    // its quotes.
    if (!text) return "null";
    std::string quoted = "\"";
    for (const char* at = text; *at; ++at) {
        if (*at == '"' || *at == '\\') quoted += '\\';
        quoted += *at;
    }
    return quoted + "\"";
}

bool unquotedText(const std::string& quoted, std::string* text)
{
    // The size test rejects a lone quote, which would otherwise pass as both the opening and the
    // closing one. On false, `*text` is unchanged.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    text->clear();
    for (size_t at = 1; at + 1 < quoted.size(); ++at) {
        // Skips the backslash and keeps the character after it, unless that character is the
        // closing quote.
        if (quoted[at] == '\\' && at + 2 < quoted.size()) ++at;
        *text += quoted[at];
    }
    return true;
}

std::string argumentText(const char* text) { return quotedText(text); }

std::string argumentText(AIFilePathRef path)
{
    // When the handle's id names no known path, its bits are written instead.
    const std::string* location = filePathOf(idFromHandle(path));
    return location ? quotedText(location->c_str()) : pointerText(reinterpret_cast<uintptr_t>(path));
}

std::string argumentText(const RealPoint* point) { return point ? valuesText({point->x, point->y}) : "null"; }

// Only a const pointer lands here. A plain RealRect*, as used for results, matches the header's
// template better and is written as its address, so a rectangle not yet filled in is not read.
std::string argumentText(const RealRect* rect)
{
    return rect ? valuesText({rect->left, rect->top, rect->right, rect->bottom}) : "null";
}

std::string argumentText(const RealMatrix* matrix)
{
    return matrix ? valuesText({matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty}) : "null";
}

std::string argumentText(const RasterInfo* info)
{
    if (!info) return "null";
    const RasterRect& bounds = info->bounds;
    // The casts are required: an integer variable in a braced list of doubles is a narrowing
    // conversion, which does not compile.
    return valuesText({static_cast<double>(info->flags), static_cast<double>(bounds.left),
                       static_cast<double>(bounds.top), static_cast<double>(bounds.right),
                       static_cast<double>(bounds.bottom), static_cast<double>(info->byteWidth),
                       static_cast<double>(info->colorSpace), static_cast<double>(info->bitsPerPixel)});
}

std::string argumentText(const RasterSlice* slice)
{
    if (!slice) return "null";
    // Top comes before left here, unlike in the rectangles above.
    return valuesText({static_cast<double>(slice->top), static_cast<double>(slice->left),
                       static_cast<double>(slice->bottom), static_cast<double>(slice->right),
                       static_cast<double>(slice->front), static_cast<double>(slice->back)});
}

// Every field in the record's order; handles and the port as their ids.
std::string argumentText(DrawArtRecord* record)
{
    if (!record) return "null";
    const DrawArtRecord& r = *record;
    // Gives 24 values. Counting from 0, the matrix starts at 5, `art` is 11, the clip starts at
    // 12, `port` is 19 and its bounds start at 20.
    return valuesText({static_cast<double>(r.version), static_cast<double>(r.flags), static_cast<double>(r.outputKind),
                       r.origin.x, r.origin.y, r.matrix.a, r.matrix.b, r.matrix.c, r.matrix.d, r.matrix.tx, r.matrix.ty,
                       static_cast<double>(idFromHandle(r.art)), r.destinationClip.left, r.destinationClip.top,
                       r.destinationClip.right, r.destinationClip.bottom, static_cast<double>(r.eraseDestinationClip),
                       static_cast<double>(idFromHandle(r.interruptedArt)), r.greekThreshold,
                       static_cast<double>(idFromHandle(r.port)), static_cast<double>(r.portBounds.left),
                       static_cast<double>(r.portBounds.top), static_cast<double>(r.portBounds.right),
                       static_cast<double>(r.portBounds.bottom)});
}

std::string argumentText(const DrawArtColorOptions* options)
{
    return options ? valuesText({static_cast<double>(options->options)}) : "null";
}

std::string argumentText(const RGB16Color& color)
{
    return valuesText({static_cast<double>(color.red), static_cast<double>(color.green), static_cast<double>(color.blue)});
}

std::string argumentText(const AIColorConvertOptions& options)
{
    return valuesText({static_cast<double>(options.purpose)});
}

int64_t argumentNumber(const std::string& text)
{
    if (text.empty() || text == "null") return 0;
    if (text[0] == '-') return std::strtoll(text.c_str(), nullptr, 0);
    // Base 0 accepts both decimal and the 0x form of pointerText. Reading as unsigned keeps all 64
    // bits of a pointer whose top bit is set, where strtoll would stop at its maximum.
    return static_cast<int64_t>(std::strtoull(text.c_str(), nullptr, 0));
}

double argumentReal(const std::string& text) { return text == "null" ? 0 : std::strtod(text.c_str(), nullptr); }

std::vector<double> argumentValues(const std::string& text)
{
    std::vector<double> values;
    if (text.size() < 2 || text.front() != '{') return values;
    const char* at = text.c_str() + 1;
    for (;;) {
        char* end = nullptr;
        double value = std::strtod(at, &end);
        // strtod skips the spaces itself and makes no progress at the closing brace, which ends
        // the loop; "{}" therefore gives no values.
        if (end == at) break;
        values.push_back(value);
        at = end;
    }
    return values;
}

}  // namespace qmhost
