/*
 * Renders a JSON recipe into WAV bytes by adding one oscillator per note into a buffer of doubles.
 * Render goes over the notes twice: first to find how long the sound is and refuse one that is too
 * long, then to mix, so the buffer is allocated only for a length already checked. The noise state
 * is local to a call and starts from a fixed value, so the result depends on the recipe alone. A
 * registration made during static initialisation offers the same path to the asset registry.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/SoundAsset.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Names are matched exactly, in lower case; an unknown one throws and does not fall back to a
// default wave.
Wave WaveOf(const std::string& name, const std::string& address) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    throw FormatError(address + ": unknown wave '" + name + "'");
}

// The phase counts cycles, not radians, and only its fraction matters. A phase of 2.25 gives 1 for
// sine and square, 0 for triangle and -0.5 for saw.
double Oscillator(Wave wave, double phase, std::uint32_t& noise) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * p);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 4 * std::abs(p - 0.5) - 1;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Noise:
            // Each call moves the shared state on, so noise notes draw from one stream and their
            // order in the recipe changes the bytes.
            noise = noise * 1664525u + 1013904223u;  // fixed generator: the same bytes every time
            // The upper 24 bits divided by 2^23, less one, run from -1 to just under 1. The phase
            // is not used, so pitch does not change noise.
            return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

// A recipe's lengths are bounded so that a damaged one cannot ask for an endless sound.
constexpr double MaxBeats = 4096;
constexpr double MaxSeconds = 300;

// Keeps limits short in messages: 0.5 prints as "0.5", where std::to_string would give "0.500000".
std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A recipe number with its range checked; a missing one is `fallback`.
double Number(const Json& j, const char* key, double fallback, double min, double max,
              const std::string& where) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    // Both bounds are allowed. A key that is present but null is not a missing one: it is refused
    // here.
    if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max))
        throw FormatError(where + ": '" + key + "' must be a number from " + Plain(min) + " to " +
                          Plain(max) + ", not " + it->dump());
    return it->get<double>();
}

// The initialiser does the work: it hands the registry a loader for this kind. The view takes an
// explicit length because the bytes need not end in a zero.
const bool registered = AssetKindRegistry::Register(
    "SoundRecipe", [](const std::string& address, std::span<const std::byte> bytes) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        auto wav = SoundSynth::Render(address, text);
        return std::static_pointer_cast<Asset>(std::make_shared<SoundAsset>(address, wav));
    });

}  // namespace

double SoundSynth::PitchToFrequency(std::string_view pitch) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // The length test also guards the read of the second character below. Letters must be upper
    // case.
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G')
        throw FormatError("bad pitch '" + std::string(pitch) + "'");
    int semitone = semis[pitch[0] - 'A'];
    std::size_t at = 1;
    if (pitch[at] == '#')
        ++semitone, ++at;
    else if (pitch[at] == 'b')
        --semitone, ++at;
    int octave = std::stoi(std::string(pitch.substr(at)));
    if (octave < -1 || octave > 10)
        throw FormatError("bad pitch '" + std::string(pitch) + "': octaves run from -1 to 10");
    int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<std::byte> SoundSynth::Render(const std::string& address, std::string_view recipeJson) {
    Json recipe;
    try {
        recipe = Json::parse(recipeJson);
    } catch (const std::exception& error) {
        throw FormatError(address + ": malformed sound recipe: " + error.what());
    }
    if (!recipe.is_object() || !recipe.contains("notes") || !recipe["notes"].is_array())
        throw FormatError(address + ": a sound recipe needs an array 'notes'");
    const int rate = static_cast<int>(Number(recipe, "sampleRate", DefaultSampleRate, 1000, 192000, address));
    const double gain = Number(recipe, "volume", 0.5, 0, 16, address);
    // Note times are in beats.
    const double beat = 60.0 / Number(recipe, "tempo", 120.0, 1, 1000, address);
    const auto& notes = recipe["notes"];
    // The recipe's own length is a minimum: it can leave silence after the last note but cannot
    // cut a note off.
    double total = Number(recipe, "length", 0.0, 0, MaxBeats, address) * beat;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string where = address + ": notes[" + std::to_string(i) + "]";
        if (!notes[i].is_object())
            throw FormatError(where + ": a note must be an object");
        const Json& n = notes[i];
        // Release is in seconds, so it is added after the beats are converted. At tempo 120, start
        // 2 and length 1 end at 1.5 s, and the default release makes it 1.52 s.
        total = std::max(total, (Number(n, "start", 0.0, 0, MaxBeats, where) +
                                 Number(n, "length", 0.25, 0, MaxBeats, where)) *
                                        beat +
                                    Number(n, "release", 0.02, 0, 60, where));
    }
    if (total > MaxSeconds)
        throw FormatError(address + ": the sound lasts " + std::to_string(total) + " s, more than " +
                          std::to_string(static_cast<int>(MaxSeconds)) + " s");
    // The extra sample keeps the buffer from being empty when there are no notes and no length.
    std::vector<double> mix(static_cast<std::size_t>(total * rate) + 1, 0.0);
    std::uint32_t noise = 12345u;
    try {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string where = address + ": notes[" + std::to_string(i) + "]";
            const Json& n = notes[i];
            Wave wave = WaveOf(n.value("wave", std::string("square")), address);
            // A pitch name wins over 'freq', and likewise 'slideTo' over 'slideFreq'. With neither
            // slide key the target is the note's own frequency, so nothing slides.
            double freq = n.contains("pitch") ? PitchToFrequency(n["pitch"].get<std::string>())
                                              : Number(n, "freq", 440.0, 0, 100000, where);
            double slideTo = n.contains("slideTo") ? PitchToFrequency(n["slideTo"].get<std::string>())
                                                   : Number(n, "slideFreq", freq, 0, 100000, where);
            double start = Number(n, "start", 0.0, 0, MaxBeats, where) * beat,
                   length = Number(n, "length", 0.25, 0, MaxBeats, where) * beat;
            double attack = Number(n, "attack", 0.005, 0, 60, where),
                   release = Number(n, "release", 0.02, 0, 60, where),
                   level = Number(n, "level", 1.0, 0, 16, where);
            std::size_t first = static_cast<std::size_t>(start * rate);
            std::size_t count = static_cast<std::size_t>((length + release) * rate);
            double phase = 0;
            // Start and length are cut to whole samples apart from the total, so the second test
            // keeps rounding from writing past the end.
            for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
                double t = static_cast<double>(i) / rate;
                // Attack is tested first, so an attack of 0 is never divided by. With attack 0.1,
                // length 0.5 and release 0.2 the level is 0.5 at 0.05 s and again at 0.6 s.
                double env = t < attack   ? t / attack
                             : t < length ? 1.0
                                          : std::max(0.0, 1.0 - (t - length) / release);
                // The slide is linear in Hz, reaches its target at the end of the length and stays
                // there through the release: 440 to 880 is at 660 halfway. The tiny floor keeps a
                // length of 0 from dividing by zero.
                double f = freq + (slideTo - freq) * std::min(1.0, t / std::max(length, 1e-6));
                // The phase is summed step by step; computing it as frequency times time would
                // make the wave jump while the pitch slides.
                phase += f / rate;
                mix[first + i] += Oscillator(wave, phase, noise) * env * level;
            }
        }
    } catch (const FormatError&) {
        throw;
    } catch (const std::exception& error) {
        // A key of the wrong type, or an octave std::stoi cannot read, arrives as another
        // exception; callers get a FormatError for these too.
        throw FormatError(address + ": bad sound recipe: " + error.what());
    }
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    // Overlapping notes can add up past full level, so the sum is scaled by the volume and then
    // clamped. A sum of 1 at volume 0.5 becomes 16383.
    for (double s : mix)
        // A pitch slid past what a double holds leaves NaN, which no integer conversion accepts.
        samples.push_back(
            static_cast<std::int16_t>(std::isfinite(s) ? std::clamp(s * gain, -1.0, 1.0) * 32767 : 0.0));
    (void)registered;
    return WavFile::Encode(samples, rate, 1);
}

}  // namespace Engine
