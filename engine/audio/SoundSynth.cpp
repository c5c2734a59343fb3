#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/SoundAsset.h"
#include "engine/core/Errors.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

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
            noise = noise * 1664525u + 1013904223u;  // fixed generator: the same bytes every time
            return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>(v >> 8));
}
void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

const bool registered = AssetKindRegistry::Register(
    "SoundRecipe", [](const std::string& address, std::span<const std::byte> bytes) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        auto wav = SoundSynth::Render(address, text);
        return std::static_pointer_cast<Asset>(std::make_shared<SoundAsset>(address, wav));
    });

}  // namespace

double SoundSynth::PitchToFrequency(std::string_view pitch) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G')
        throw FormatError("bad pitch '" + std::string(pitch) + "'");
    int semitone = semis[pitch[0] - 'A'];
    std::size_t at = 1;
    if (pitch[at] == '#')
        ++semitone, ++at;
    else if (pitch[at] == 'b')
        --semitone, ++at;
    int octave = std::stoi(std::string(pitch.substr(at)));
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
    const int rate = recipe.value("sampleRate", 22050);
    const double gain = recipe.value("volume", 0.5);
    const double beat = 60.0 / recipe.value("tempo", 120.0);  // note times are in beats
    const auto& notes = recipe.at("notes");
    double total = recipe.value("length", 0.0) * beat;
    for (auto& n : notes)
        total = std::max(total,
                         (n.value("start", 0.0) + n.value("length", 0.25)) * beat + n.value("release", 0.02));
    std::vector<double> mix(static_cast<std::size_t>(total * rate) + 1, 0.0);
    std::uint32_t noise = 12345u;
    try {
        for (auto& n : notes) {
            Wave wave = WaveOf(n.value("wave", std::string("square")), address);
            double freq = n.contains("pitch") ? PitchToFrequency(n["pitch"].get<std::string>())
                                              : n.value("freq", 440.0);
            double slideTo = n.contains("slideTo") ? PitchToFrequency(n["slideTo"].get<std::string>())
                                                   : n.value("slideFreq", freq);
            double start = n.value("start", 0.0) * beat, length = n.value("length", 0.25) * beat;
            double attack = n.value("attack", 0.005), release = n.value("release", 0.02),
                   level = n.value("level", 1.0);
            std::size_t first = static_cast<std::size_t>(start * rate);
            std::size_t count = static_cast<std::size_t>((length + release) * rate);
            double phase = 0;
            for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
                double t = static_cast<double>(i) / rate;
                double env = t < attack   ? t / attack
                             : t < length ? 1.0
                                          : std::max(0.0, 1.0 - (t - length) / release);
                double f = freq + (slideTo - freq) * std::min(1.0, t / std::max(length, 1e-6));
                phase += f / rate;
                mix[first + i] += Oscillator(wave, phase, noise) * env * level;
            }
        }
    } catch (const FormatError&) {
        throw;
    } catch (const std::exception& error) {
        throw FormatError(address + ": bad sound recipe: " + error.what());
    }
    std::vector<std::byte> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mix.size() * 2);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (double s : mix) {
        auto v = static_cast<std::int16_t>(std::clamp(s * gain, -1.0, 1.0) * 32767);
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    (void)registered;
    return out;
}

}  // namespace Engine
