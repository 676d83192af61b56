// The text engine's wrapper classes fail with this exception.
#pragma once

#include <cstdint>
#include <exception>

namespace ATE {

using ATEErr = int32_t;

class Exception : public std::exception {
public:
    explicit Exception(ATEErr error) : error(error) {}
    ATEErr error;
};

}  // namespace ATE
