#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Turns a small sound recipe (JSON: notes with waveform, pitch, timing and envelope) into WAV
// bytes. The repository carries recipes, not recordings; the same recipe always gives the same
// bytes. Content files of kind "SoundRecipe" load as ordinary sound assets through it.
class SoundSynth {
  public:
    // What a recipe renders at unless it names a rate: mono, 16 bits.
    static constexpr int DefaultSampleRate = 22050;

    // Throws FormatError naming `address` for a recipe it cannot read.
    static std::vector<std::byte> Render(const std::string& address, std::string_view recipeJson);
    // "A4" = 440 Hz; "C#5", "Eb3" and so on.
    static double PitchToFrequency(std::string_view pitch);
};

}  // namespace Engine
