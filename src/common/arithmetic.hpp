// Whole-number arithmetic that more than one room needs.
#pragma once

#include <concepts>

namespace tolp {

// a / b rounded up, for b > 0; never overflows, however large a is.
template <std::unsigned_integral Number>
constexpr Number ceiling_division(Number a, Number b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace tolp
