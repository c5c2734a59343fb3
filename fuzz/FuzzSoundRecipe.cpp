// Sound recipes, synthesised when loaded.
#include "engine/audio/SoundSynth.h"
#include "fuzz/FuzzInput.h"

// Passes the raw input as recipe text to Render, absorbing only Expect's engine errors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Expect([&] { Engine::SoundSynth::Render("Fuzz", Fuzz::Text(data, size)); });
    return 0;
}
