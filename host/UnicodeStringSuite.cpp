/*
 * Keeps UTF-16 texts in one map from handle id to code units, shared by the suite functions that a
 * plug-in calls and the helpers that the host calls, all under the host's lock. A string enters
 * the map through keep and leaves it through Dispose, so one made by newUnicodeString is counted
 * by liveUnicodeStrings until it is disposed of as well. Handles are resolved by looking their id
 * up, so a stale one is reported instead of followed. The converters between UTF-8 and UTF-16 at
 * the end touch no shared state and take no lock.
 */
#include "host/UnicodeStringSuite.h"

#include <map>
#include <mutex>
#include <vector>

#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/SuiteSupport.h"
#include "sdk/HostUnicodeString.h"

namespace qmhost {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using Units = std::vector<ASUnicode>;

// Guarded by the host's lock.
std::map<uint32_t, Units>& liveStrings()
{
    // The map is never deleted, so it can still be reached while other statics are destroyed at
    // exit.
    static auto* strings = new std::map<uint32_t, Units>;
    return *strings;
}

AIUnicodeStringRef keep(Units units)
{
    uint32_t id = newHandleId();
    liveStrings()[id] = std::move(units);
    return handleFromId<AIUnicodeStringRef>(id);
}

// The pointer leads into the map's own node: adding or erasing other strings leaves it valid,
// erasing this one does not.
Units* find(AIUnicodeStringRef string)
{
    auto found = liveStrings().find(idFromHandle(string));
    return found == liveStrings().end() ? nullptr : &found->second;
}

ASErr unicodeNewFromUTF16(const ASUnicode* units, int32_t length, AIUnicodeStringRef* string)
{
    QM_ENTER(AIUnicodeString, NewFromUTF16, units, length, string);
    // Null units with length 0 are accepted and make an empty string. A negative length would put
    // the end of the range before its start.
    if (!string || length < 0 || (!units && length > 0)) return kBadParameterHostErr;
    *string = keep(Units(units, units + length));
    return kNoErr;
}

ASErr unicodeCopy(AIUnicodeStringRef source, AIUnicodeStringRef* copy)
{
    QM_ENTER(AIUnicodeString, Copy, source, copy);
    if (!copy) return kBadParameterHostErr;
    Units* units = find(source);
    if (!units) return kBadHandleErr;
    *copy = keep(*units);
    return kNoErr;
}

ASErr unicodeDispose(AIUnicodeStringRef string)
{
    QM_ENTER(AIUnicodeString, Dispose, string);
    // erase returns how many entries went, 0 or 1, so disposing of a string twice reports a bad
    // handle the second time.
    return liveStrings().erase(idFromHandle(string)) ? kNoErr : kBadHandleErr;
}

// Hands out a pointer into the stored text, not a copy. It holds until the string is disposed of
// or setUnicodeStringText changes it. No terminating zero is added, so the caller must go by the
// length.
ASErr unicodeGetUTF16(AIUnicodeStringRef string, const ASUnicode** units, int32_t* length)
{
    QM_ENTER(AIUnicodeString, GetUTF16, string, units, length);
    if (!units || !length) return kBadParameterHostErr;
    Units* held = find(string);
    if (!held) return kBadHandleErr;
    *units = held->data();
    *length = static_cast<int32_t>(held->size());
    return kNoErr;
}

const AIUnicodeStringSuite kUnicodeStringSuite = {
    .NewFromUTF16 = unicodeNewFromUTF16,
    .Copy = unicodeCopy,
    .Dispose = unicodeDispose,
    .GetUTF16 = unicodeGetUTF16,
};

}  // namespace

void grantUnicodeStringSuite(Host& host)
{
    host.grantSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kUnicodeStringSuite);
}

int liveUnicodeStrings()
{
    Lock lock(Host::instance().mutex());
    return static_cast<int>(liveStrings().size());
}

AIUnicodeStringRef newUnicodeString(const std::u16string& text)
{
    Lock lock(Host::instance().mutex());
    return keep(Units(text.begin(), text.end()));
}

std::u16string unicodeStringText(AIUnicodeStringRef string)
{
    Lock lock(Host::instance().mutex());
    Units* units = find(string);
    // An unknown string and an empty one look alike here; isLiveUnicodeString tells them apart.
    return units ? std::u16string(units->begin(), units->end()) : std::u16string();
}

bool isLiveUnicodeString(AIUnicodeStringRef string)
{
    Lock lock(Host::instance().mutex());
    return find(string) != nullptr;
}

bool setUnicodeStringText(AIUnicodeStringRef string, const std::u16string& text)
{
    Lock lock(Host::instance().mutex());
    Units* units = find(string);
    if (!units) return false;
    units->assign(text.begin(), text.end());
    return true;
}

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the UTF-8 sequence that the lead byte begins, or 0 for a byte that begins none.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of code points below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    // Leads above 0xF4 would run past U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void appendUtf16(char32_t code, std::u16string* text)
{
    if (code < 0x10000) {
        text->push_back(static_cast<char16_t>(code));
        return;
    }
    // The 20 bits left are split into two halves of ten: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    code -= 0x10000;
    text->push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    text->push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void appendUtf8(char32_t code, std::string* text)
{
    if (code < 0x80) {
        text->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text->push_back(static_cast<char>(0xC0 | (code >> 6)));
        text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // For example, U+20AC becomes the bytes E2 82 AC.
        text->push_back(static_cast<char>(0xE0 | (code >> 12)));
        text->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text->push_back(static_cast<char>(0xF0 | (code >> 18)));
        text->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::u16string utf16FromUtf8(const std::string& text)
{
    std::u16string converted;
    for (size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        int length = sequenceLength(lead);
        // The mask strips the length marker from the lead: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. With length 0 the value is not used.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The bounds test comes before the loop, so a sequence cut off at the end of the text is
        // never read past it.
        bool wellFormed = length > 0 && at + static_cast<size_t>(length) <= text.size();
        for (int next = 1; wellFormed && next < length; ++next) {
            auto unit = static_cast<unsigned char>(text[at + static_cast<size_t>(next)]);
            wellFormed = (unit & 0xC0) == 0x80;
            code = (code << 6) | (unit & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
        static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // wellFormed is tested first because it guarantees a length of 1 to 4, an index within the
        // table. E0 80 80, for example, decodes to 0, below the 0x800 that three bytes need.
        if (wellFormed && (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            wellFormed = false;
        appendUtf16(wellFormed ? code : kReplacementCharacter, &converted);
        // After a bad sequence only one byte is skipped, so the next may begin a good one: E2 82
        // 41 gives two U+FFFD and then A.
        at += wellFormed ? static_cast<size_t>(length) : 1;
    }
    return converted;
}

std::string utf8FromUtf16(const std::u16string& text)
{
    std::string converted;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        bool high = code >= 0xD800 && code <= 0xDBFF;
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            // The reverse of appendUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which
            // is U+1F600. The low half is then skipped, as it is already used.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            ++at;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacementCharacter;
        }
        appendUtf8(code, &converted);
    }
    return converted;
}

}  // namespace qmhost
