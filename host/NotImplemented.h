// Stubs for the members of a declared suite that the host does not implement yet: each is a
// function of exactly the member's type, so a caller gets a well-formed answer, never garbage
// through a mistyped slot and never a crash. Fill a table's slot with
//     .GetThing = QM_NOT_IMPLEMENTED(AIThingSuite, GetThing),
// which answers the "not implemented" error from a member that answers an error (ASErr) and zero,
// false or null from any other; QM_ANSWERS_ZERO is for a member whose 32-bit result is a value
// rather than an error.
#pragma once

#include <type_traits>

#include "sdk/ASTypes.h"

namespace qmhost {

template <class Function>
struct Unimplemented;

template <class Result, class... Arguments>
struct Unimplemented<Result (*)(Arguments...)> {
    static Result answer(Arguments...)
    {
        if constexpr (std::is_same_v<Result, ASErr>) return kNotImplementedErr;
        else return nothing();
    }
    static Result zero(Arguments...) { return nothing(); }

private:
    static Result nothing()
    {
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
};

template <class Function>
constexpr Function notImplemented = &Unimplemented<Function>::answer;

template <class Function>
constexpr Function answersZero = &Unimplemented<Function>::zero;

}  // namespace qmhost

#define QM_NOT_IMPLEMENTED(Suite, member) ::qmhost::notImplemented<decltype(Suite::member)>
#define QM_ANSWERS_ZERO(Suite, member) ::qmhost::answersZero<decltype(Suite::member)>
