// Where the plug-in hands Java memory it owns through an int (colour, style and raster records, glyph
// runs), it hands out a token from this table instead of the address. A token is never 0, is not
// reused while it is live, and resolves only to memory of the type it was issued for: a token the
// table did not issue, one already revoked, or one of another type resolves to nothing.
//
// Thread-safe: finalizers run on a VM thread of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

// Tokens are 1 to INT32_MAX, so that each one is a positive Java int as it is.
constexpr uint32_t kNoToken = 0;
constexpr uint32_t kLastToken = INT32_MAX;

// The untyped table; use the typed forms below.
uint32_t issueToken(void* memory, const std::type_info& type);
void* resolveToken(uint32_t token, const std::type_info& type);

// A new token for `memory`; kNoToken for null memory.
template <class Memory>
uint32_t issueToken(Memory* memory)
{
    return issueToken(static_cast<void*>(memory), typeid(Memory));
}

// The memory a live token of this type stands for, or null.
template <class Memory>
Memory* resolveToken(uint32_t token)
{
    return static_cast<Memory*>(resolveToken(token, typeid(Memory)));
}

// The token resolves to nothing from now on; unknown tokens are ignored.
void revokeToken(uint32_t token);

// How many tokens are live, for checks that nothing is left behind.
size_t liveTokenCount();

// Tokens cross to Java as ints; a negative int is no token.
inline int32_t tokenToJava(uint32_t token) { return static_cast<int32_t>(token); }
inline uint32_t tokenFromJava(int32_t value) { return value > 0 ? static_cast<uint32_t>(value) : kNoToken; }

// A token that lives as long as the scope that hands it to Java.
class ScopedToken {
public:
    template <class Memory>
    explicit ScopedToken(Memory* memory) : token(issueToken(memory))
    {
    }
    ~ScopedToken() { revokeToken(token); }
    ScopedToken(const ScopedToken&) = delete;
    ScopedToken& operator=(const ScopedToken&) = delete;

    uint32_t value() const { return token; }
    int32_t javaValue() const { return tokenToJava(token); }

private:
    uint32_t token;
};
