#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::Data {

// The addresses of role models: "Unit" followed by the model's number in three digits
// ("Unit007"). Enemies are drawn from the models numbered without a gap from Unit000, so adding
// the next number is all a new model needs to be drawn.
class ModelKey {
  public:
    // The number of "Unit" followed by digits only; none for anything else.
    static std::optional<int> Number(std::string_view key);
    // The address of model `number`: "Unit" and the number with at least three digits.
    static std::string Of(int number);
    // How many models the keys number without a gap from Unit000 (3 for Unit000, Unit001,
    // Unit002, Unit004): the first missing number.
    static int UnbrokenCount(const std::vector<std::string>& keys);
};

}  // namespace Runtime::Data
