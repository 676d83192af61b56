// Values as the texts that tables of cases compare: one line says what differs, in the failure too.
#pragma once

#include <sstream>
#include <string>

#include "sdk/AITypes.h"

inline std::string boolText(bool value) { return value ? "true" : "false"; }

// The values one space apart, as a stream writes each.
template <class... Values>
std::string spacedValues(Values... values)
{
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << values, separator = " "), ...);
    return text.str();
}

inline std::string matrixText(const RealMatrix& m) { return spacedValues(m.a, m.b, m.c, m.d, m.tx, m.ty); }
inline std::string rectText(const RealRect& r) { return spacedValues(r.left, r.top, r.right, r.bottom); }
