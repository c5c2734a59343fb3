#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Score;

// Performs a score with a General MIDI SoundFont (FluidSynth, no audio device: the synthesiser
// is only asked for samples), so the repository carries scores and the bundles carry their
// recordings. Rendering is offline and single-threaded: the same score and SoundFont give the
// same samples every time.
class ScorePerformer {
  public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    // Louder than this fails the render: the mixer adds effects on top.
    static constexpr double PeakLimitDbfs = -1.0;

    struct Recording {
        std::vector<std::int16_t> Samples;  // interleaved stereo
        bool Loops = false;
        std::size_t Frames() const { return Samples.size() / Channels; }
    };

    // The SoundFont the build was configured with.
    static std::filesystem::path DefaultSoundFont();
    // Where the build keeps each score's performance, "<address>.sound", with the key of the
    // score it was made from in "<address>.key": development mode reads it from there instead of
    // performing the score again, unless the score has changed since.
    static std::filesystem::path PerformedDir();
    // Names one score text with the SoundFont it is performed with.
    static std::string KeyOf(std::string_view scoreText);

    // A loop is exactly the piece's length, its last sounds added onto its start as they would
    // ring on into the next time round; a piece played once keeps its tail until it has died
    // away. Throws FormatError for a render that peaks above the limit, std::runtime_error when
    // the SoundFont cannot be loaded.
    static Recording Perform(const Score& score, const std::filesystem::path& soundFont);

    // Score text to the bytes of a sound asset: Ogg Vorbis for a loop (the mixer streams it),
    // WAV for a piece played once (loaded whole, like every short effect).
    static std::vector<std::byte> Render(const std::string& address, std::string_view scoreText,
                                         const std::filesystem::path& soundFont);
};

}  // namespace Engine
