/*
 * Converts between model numbers and their addresses, and counts the unbroken run from zero by
 * parsing each address and ignoring those that don't parse.
 */
#include "Runtime/Data/ModelKey.h"

#include <charconv>
#include <cstdio>
#include <set>

namespace Runtime::Data {

std::optional<int> ModelKey::Number(std::string_view key) {
    constexpr std::string_view prefix = "Unit";
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars accepts a minus sign and stops quietly at trailing text, so "Unit-1" and
    // "Unit007x" are refused here, as is a number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() < '0' ||
        digits.front() > '9')
        return std::nullopt;
    return number;
}

std::string ModelKey::Of(int number) {
    char address[24];
    std::snprintf(address, sizeof address, "Unit%03d", number);
    return address;
}

int ModelKey::UnbrokenCount(const std::vector<std::string>& keys) {
    std::set<int> numbers;
    for (const auto& key : keys)
        if (auto number = Number(key))
            numbers.insert(*number);
    // Without Unit000 the count stays 0, whatever else is present.
    int count = 0;
    while (numbers.contains(count)) ++count;
    return count;
}

}  // namespace Runtime::Data
