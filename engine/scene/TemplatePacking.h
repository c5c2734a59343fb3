#pragma once
// The packed form of a template or a scene: the parsed object tree written by the packer, so a
// start-up that loads every model reads lengths and numbers instead of lexing JSON. Reading it
// checks what parsing the JSON checks (sizes, kinds of values, nesting, component names, numbers a
// float holds, text that is UTF-8) and fails with FormatError naming the address and the byte.
// It begins with a zero byte, which no JSON text does, so both forms load under the same kinds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct TemplateNode;

class TemplatePacking {
  public:
    enum class What : std::uint8_t { Template = 0, Scene = 1 };

    static bool IsPacked(std::span<const std::byte> bytes);
    static std::vector<std::byte> Pack(What what, std::span<const std::unique_ptr<TemplateNode>> roots);
    // The roots of a packed `what`; a template has exactly one.
    static std::vector<std::unique_ptr<TemplateNode>> Unpack(const std::string& address, What what,
                                                             std::span<const std::byte> bytes);
};

}  // namespace Engine
