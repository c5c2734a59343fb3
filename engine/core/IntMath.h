#pragma once
// Game values are 32-bit integers whose sums and products wrap as two's complement. Signed
// overflow is undefined in C++, so arithmetic that can overflow goes through these.
#include <cstdint>

namespace Engine::IntMath {

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Balances (coins, copper) stop at the ends of the range instead of wrapping past them.
constexpr std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}
// Truncates toward zero; the one overflowing case (INT_MIN / -1) wraps to INT_MIN.
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) {
    if (b == -1)
        return Sub(0, a);
    return a / b;
}

}  // namespace Engine::IntMath
