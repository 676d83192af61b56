// Host handles carry a 32-bit id in their bits, never an address; ids are never reused.
#pragma once

#include <cstdint>

namespace qmhost {

// Ids start above 2^31 unless told otherwise, so that every handle has its top bit set: a conversion
// that sign-extends, or a test of a handle with `> 0`, then fails at once.
constexpr uint32_t kDefaultHandleIdBase = 0x80001000u;
// The environment variable that can set another base for a whole run (decimal or 0x-hexadecimal).
constexpr char kHandleIdBaseVariable[] = "QM_HOST_HANDLE_BASE";

// The next id: one above the last handed out, the first one above the base.
uint32_t newHandleId();
// Ids from now on follow the base; refused (false) below an id already handed out, since ids are
// never reused.
bool setHandleIdBase(uint32_t base);

template <class Handle>
Handle handleFromId(uint32_t id)
{
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(id));
}

template <class Handle>
uint32_t idFromHandle(Handle handle)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

}  // namespace qmhost
