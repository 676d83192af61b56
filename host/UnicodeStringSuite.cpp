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
    static auto* strings = new std::map<uint32_t, Units>;
    return *strings;
}

AIUnicodeStringRef keep(Units units)
{
    uint32_t id = newHandleId();
    liveStrings()[id] = std::move(units);
    return handleFromId<AIUnicodeStringRef>(id);
}

Units* find(AIUnicodeStringRef string)
{
    auto found = liveStrings().find(idFromHandle(string));
    return found == liveStrings().end() ? nullptr : &found->second;
}

ASErr unicodeNewFromUTF16(const ASUnicode* units, int32_t length, AIUnicodeStringRef* string)
{
    QM_ENTER(AIUnicodeString, NewFromUTF16, units, length, string);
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
    return liveStrings().erase(idFromHandle(string)) ? kNoErr : kBadHandleErr;
}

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

std::u16string unicodeStringText(AIUnicodeStringRef string)
{
    Lock lock(Host::instance().mutex());
    Units* units = find(string);
    return units ? std::u16string(units->begin(), units->end()) : std::u16string();
}

}  // namespace qmhost
