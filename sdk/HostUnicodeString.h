// The host SDK's Unicode string: UTF-16 text with a length, held by the host and reached through the
// "AI Unicode String Suite".
#pragma once

#include <cstdint>
#include <utility>

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// One UTF-16 code unit.
using ASUnicode = uint16_t;

typedef struct _AIUnicodeString* AIUnicodeStringRef;

// Every string made here is given back once through Dispose.
struct AIUnicodeStringSuite {
    ASErr (*NewFromUTF16)(const ASUnicode* units, int32_t length, AIUnicodeStringRef* string);
    ASErr (*Copy)(AIUnicodeStringRef source, AIUnicodeStringRef* copy);
    ASErr (*Dispose)(AIUnicodeStringRef string);
    // The string's units (not terminated), valid while the string lives, and their count.
    ASErr (*GetUTF16)(AIUnicodeStringRef string, const ASUnicode** units, int32_t* length);
};

// Defined with the plug-in's other suite pointers; null while the suite is not held.
extern const AIUnicodeStringSuite* sAIUnicodeString;

// What the class answers when the plug-in does not hold the suite.
constexpr ASErr kNoUnicodeStringSuiteErr = fourCharCode("!UNI");

// A value: copies are independent host strings. The empty string holds no host string. A string
// that the host could not make is empty and keeps the host's error.
class HostUnicodeString {
public:
    HostUnicodeString() = default;
    HostUnicodeString(const ASUnicode* units, int32_t length)
    {
        if (length > 0) error_ = suite() ? suite()->NewFromUTF16(units, length, &string_) : kNoUnicodeStringSuiteErr;
    }
    HostUnicodeString(const HostUnicodeString& other) : error_(other.error_)
    {
        if (other.string_ && !error_)
            error_ = suite() ? suite()->Copy(other.string_, &string_) : kNoUnicodeStringSuiteErr;
    }
    HostUnicodeString(HostUnicodeString&& other) noexcept { swap(other); }
    // Takes over a string that the host handed out: its one Dispose is now this value's.
    static HostUnicodeString adopt(AIUnicodeStringRef string)
    {
        HostUnicodeString adopted;
        adopted.string_ = string;
        return adopted;
    }
    // Both assignments swap with a temporary, whose destructor gives back what this held.
    HostUnicodeString& operator=(const HostUnicodeString& other)
    {
        HostUnicodeString copy(other);
        swap(copy);
        return *this;
    }
    HostUnicodeString& operator=(HostUnicodeString&& other) noexcept
    {
        HostUnicodeString taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~HostUnicodeString()
    {
        if (string_ && suite()) suite()->Dispose(string_);
    }

    void swap(HostUnicodeString& other) noexcept
    {
        std::swap(string_, other.string_);
        std::swap(error_, other.error_);
    }

    // The host's answer when this string was made or copied; kNoErr when it holds its text.
    ASErr error() const { return error_; }

    // The units (not terminated; valid while this string lives unchanged) and their count. The empty
    // string gives null and 0.
    ASErr getUTF16(const ASUnicode** units, int32_t* length) const
    {
        *units = nullptr;
        *length = 0;
        if (!string_) return kNoErr;
        return suite() ? suite()->GetUTF16(string_, units, length) : kNoUnicodeStringSuiteErr;
    }

    // The number of UTF-16 units; 0 when the host cannot tell.
    int32_t length() const
    {
        const ASUnicode* units;
        int32_t length;
        return getUTF16(&units, &length) == kNoErr ? length : 0;
    }

    bool empty() const { return length() == 0; }

    // For suite functions that take the host's string; null for the empty string.
    AIUnicodeStringRef hostString() const { return string_; }

private:
    static const AIUnicodeStringSuite* suite() { return sAIUnicodeString; }

    AIUnicodeStringRef string_ = nullptr;
    ASErr error_ = kNoErr;
};
