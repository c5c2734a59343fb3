// Object templates and scenes: parsed as the game loads them, then built off-scene with every
// component's set-up run from its fields, as the packer checks them.
#include "engine/scene/ObjectTemplate.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const auto text = Fuzz::Text(data, size);
    Fuzz::Expect([&] { Engine::ObjectTemplate::ParseText("Fuzz", text)->CheckFields(); });
    Fuzz::Expect([&] { Engine::SceneTemplate::ParseText("Fuzz", text)->CheckFields(); });
    return 0;
}
