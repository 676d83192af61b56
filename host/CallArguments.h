// How the call recorder writes the arguments of a suite function as text. Numbers read as numbers;
// handles and other pointers as their bits in hexadecimal ("null" for none); texts quoted; the few
// records whose values tests read (matrices, points, rectangles, a drawing's record) as their
// values in braces; a file path as the location it names.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "sdk/AIColor.h"
#include "sdk/AIDrawArt.h"
#include "sdk/AIRaster.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"

typedef struct _AIFilePath* AIFilePathRef;

namespace qmhost {

std::string realText(double value);
std::string pointerText(uintptr_t bits);
// Quoted, with quotes and backslashes escaped; "null" for no text.
std::string quotedText(const char* text);
// The text that quotedText quoted; false for "null" or what is not a quoted text.
bool unquotedText(const std::string& quoted, std::string* text);

std::string argumentText(const char* text);
std::string argumentText(AIFilePathRef path);
std::string argumentText(const RealPoint* point);
std::string argumentText(const RealRect* rect);
std::string argumentText(const RealMatrix* matrix);
// Every field but the reserved bytes, in the record's order.
std::string argumentText(const RasterInfo* info);
std::string argumentText(const RasterSlice* slice);
std::string argumentText(DrawArtRecord* record);
std::string argumentText(const DrawArtColorOptions* options);
std::string argumentText(const RGB16Color& color);
std::string argumentText(const AIColorConvertOptions& options);

template <class T>
struct UnformattedRecord : std::false_type {};

template <class Value>
std::string argumentText(const Value& value)
{
    if constexpr (std::is_same_v<Value, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<Value>) {
        return std::to_string(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<Value>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
        return realText(value);
    } else if constexpr (std::is_pointer_v<Value>) {
        return pointerText(reinterpret_cast<uintptr_t>(value));
    } else {
        static_assert(UnformattedRecord<Value>::value, "a record passed by value needs an argumentText of its own");
        return std::string();
    }
}

template <class... Arguments>
std::vector<std::string> argumentTexts(const Arguments&... arguments)
{
    return {argumentText(arguments)...};
}

// Reading recorded arguments back: what a view over the recorder needs.
// A whole number, a handle's id or a pointer's bits; 0 for "null" or what is not a number.
int64_t argumentNumber(const std::string& text);
double argumentReal(const std::string& text);
// The values inside a record's braces, in order.
std::vector<double> argumentValues(const std::string& text);

}  // namespace qmhost
