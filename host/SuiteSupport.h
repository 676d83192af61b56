// What the host's suite implementations share: every function enters through one of the QM_ENTER
// macros, which records the call with its arguments, answers an injected failure, and holds the
// host's lock while the function works on the model.
//
// A function names itself by its suite's identifier and its member, as sdk/ declares them
// (QM_ENTER(AIArt, GetArtType, ...) for the "AI Art Suite"'s GetArtType): a member the struct does
// not have fails to compile, and every name is known to the host from load time on, so that an
// injection into a function no one enters is refused.
#pragma once

#include <mutex>
#include <type_traits>

#include "host/ArtworkModel.h"
#include "host/CallArguments.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"

namespace qmhost {

using SuiteLock = std::lock_guard<std::recursive_mutex>;

// The basic suite arrives in every message rather than being acquired, so it has no name in the
// suite lists.
constexpr char kSPBasicSuite[] = "SP Basic Suite";

// Registers the name of one entry when the host is loaded: the static member of each instantiation
// is initialized with the library.
template <class Name>
struct EntryName {
    static const bool registered;
};
template <class Name>
const bool EntryName<Name>::registered = registerHostFunction(Name::suiteName(), Name::functionName());

template <class Name, class... Arguments>
ASErr enterFunction(const Arguments&... arguments)
{
    Host& host = Host::instance();
    return host.enter(Name::suiteName(), Name::functionName(),
                      host.recordingCalls() ? argumentTexts(arguments...) : std::vector<std::string>());
}

#define QM_ENTRY_NAME(suite, function)                                                               \
    static_assert(std::is_member_object_pointer_v<decltype(&suite##Suite::function)>,                \
                  "an entry names a member of its suite");                                            \
    struct QmEntryName {                                                                              \
        static const char* suiteName() { return k##suite##Suite; }                                    \
        static const char* functionName() { return #function; }                                       \
    };                                                                                                \
    (void)::qmhost::EntryName<QmEntryName>::registered

// An entry name as a type of its own, for the functions a template makes from rows:
// QM_ENTRY_TYPE(AIArt, GetArtType) declares AIArtGetArtTypeEntry, which QM_ENTER_AS enters by.
#define QM_ENTRY_TYPE(suite, function)                                                               \
    struct suite##function##Entry {                                                                   \
        static_assert(std::is_member_object_pointer_v<decltype(&suite##Suite::function)>,            \
                      "an entry names a member of its suite");                                        \
        static const char* suiteName() { return k##suite##Suite; }                                    \
        static const char* functionName() { return #function; }                                       \
    }

#define QM_ENTER_AS(Name, ...)                                                                       \
    (void)::qmhost::EntryName<Name>::registered;                                                      \
    if (ASErr injected = ::qmhost::enterFunction<Name>(__VA_ARGS__)) return injected;                 \
    ::qmhost::SuiteLock lock(::qmhost::Host::instance().mutex())

// For functions that answer an error: an injected one is answered.
#define QM_ENTER(suite, function, ...)                                                               \
    QM_ENTRY_NAME(suite, function);                                                                   \
    if (ASErr injected = ::qmhost::enterFunction<QmEntryName>(__VA_ARGS__)) return injected;          \
    ::qmhost::SuiteLock lock(::qmhost::Host::instance().mutex())

// For functions that answer a value: an injected failure makes them answer `failure`.
#define QM_ENTER_VALUE(suite, function, failure, ...)                                                \
    QM_ENTRY_NAME(suite, function);                                                                   \
    if (::qmhost::enterFunction<QmEntryName>(__VA_ARGS__)) return failure;                            \
    ::qmhost::SuiteLock lock(::qmhost::Host::instance().mutex())

// For functions that answer nothing: an injected failure makes them do nothing.
#define QM_ENTER_VOID(suite, function, ...)                                                          \
    QM_ENTRY_NAME(suite, function);                                                                   \
    if (::qmhost::enterFunction<QmEntryName>(__VA_ARGS__)) return;                                    \
    ::qmhost::SuiteLock lock(::qmhost::Host::instance().mutex())

template <class Handle>
uint32_t id(Handle handle)
{
    return idFromHandle(handle);
}

// Hands out one count of a dictionary to the caller of a query.
inline ASErr handOutDictionary(uint32_t dictionary, AIDictionaryRef* out)
{
    Dictionary* target = artwork().findDictionary(dictionary);
    if (!target) return kBadHandleErr;
    ++target->references;
    *out = handleFromId<AIDictionaryRef>(dictionary);
    return kNoErr;
}

}  // namespace qmhost
