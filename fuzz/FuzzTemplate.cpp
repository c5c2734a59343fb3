// Object templates and scenes: read as the game loads them from a bundle (JSON text, or the packed
// form when the first byte is zero), then built off-scene with every component's set-up run from
// its fields, as the packer checks them.
#include "engine/scene/ObjectTemplate.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const auto bytes = Fuzz::Bytes(data, size);
    Fuzz::Expect([&] { Engine::ObjectTemplate::Parse("Fuzz", bytes)->CheckFields(); });
    Fuzz::Expect([&] { Engine::SceneTemplate::Parse("Fuzz", bytes)->CheckFields(); });
    return 0;
}
