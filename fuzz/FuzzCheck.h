#pragma once
// The assertion of every fuzz target: a property that does not hold aborts, so that
// libFuzzer keeps the input that broke it.
#include <cstdlib>

namespace v3::fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace v3::fuzz
