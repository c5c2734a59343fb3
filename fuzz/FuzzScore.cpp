// Scores, read into notes before the packer performs them.
#include "engine/audio/music/Score.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Expect([&] { Engine::Score::Parse("Fuzz", Fuzz::Text(data, size)); });
    return 0;
}
