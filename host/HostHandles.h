// Host handles carry a 32-bit id in their bits, never an address; ids are never reused.
#pragma once

#include <cstdint>

namespace qmhost {

uint32_t newHandleId();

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
