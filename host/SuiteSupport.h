// What the host's suite implementations share: every function records its call, answers an
// injected error, and holds the host's lock while it works on the model.
#pragma once

#include <mutex>

#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"

namespace qmhost {

using SuiteLock = std::lock_guard<std::recursive_mutex>;

#define QM_ENTER(suite, function)                                                          \
    if (ASErr injected = ::qmhost::Host::instance().enter(suite, function)) return injected; \
    ::qmhost::SuiteLock lock(::qmhost::Host::instance().mutex())

// For functions whose result is not an error code: the call is recorded, nothing can be injected.
#define QM_ENTER_UNCHECKED(suite, function)            \
    ::qmhost::Host::instance().enter(suite, function); \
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
