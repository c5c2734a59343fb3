/*
 * Turns score text into the bytes of a playable sound. Rendering parses the text, splits each note
 * into an on and an off event ordered by frame, then alternates between asking the synthesiser for
 * samples up to the next event and handing it that event. What rings past the end is folded onto a
 * loop's start or faded out for a piece played once, and the peak is checked before conversion to
 * 16 bits. A factory registered during static initialisation takes the same path unless a stored
 * performance has a matching key.
 */
#include "engine/audio/music/ScorePerformer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/SoundAsset.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/music/Score.h"
#include "engine/audio/music/VorbisEncoder.h"
#include "engine/core/Errors.h"

namespace Engine {
namespace {

// Frame counts from the start of the piece, not from the previous event. Velocity matters only
// when On is true.
struct Event {
    std::size_t Frame;
    bool On;
    int Channel, Key, Velocity;
};

// Note-offs before note-ons at one frame, so a note struck again is not cut by its own end.
bool Earlier(const Event& a, const Event& b) {
    return std::tie(a.Frame, a.On, a.Channel, a.Key) < std::tie(b.Frame, b.On, b.Channel, b.Key);
}

std::vector<Event> EventsOf(const Score& score) {
    std::vector<Score::Note> notes = score.Notes;
    // A key struck again on its channel while it still sounds ends the earlier note there, or the
    // earlier note's end would silence the new one.
    std::stable_sort(notes.begin(), notes.end(), [](const Score::Note& a, const Score::Note& b) {
        return std::tie(a.Channel, a.Key, a.Start) < std::tie(b.Channel, b.Key, b.Start);
    });
    // After the sort, strikes of one key on one channel are neighbours in time order, so checking
    // the next note is enough. A note at 1.0 s lasting 2 s, struck again at 1.5 s, is cut to 0.5
    // s.
    for (std::size_t i = 0; i + 1 < notes.size(); ++i)
        if (notes[i].Channel == notes[i + 1].Channel && notes[i].Key == notes[i + 1].Key)
            notes[i].Length = std::min(notes[i].Length, std::max(0.0, notes[i + 1].Start - notes[i].Start));
    std::vector<Event> events;
    events.reserve(notes.size() * 2);
    const double rate = ScorePerformer::SampleRate;
    for (auto& note : notes) {
        auto on = static_cast<std::size_t>(std::lround(note.Start * rate));
        // The off comes at least one frame after its on. With both on one frame, the order in
        // Earlier would put the off first and the note would never be released.
        auto off = std::max(on + 1, static_cast<std::size_t>(std::lround((note.Start + note.Length) * rate)));
        events.push_back({on, true, note.Channel, note.Key, note.Velocity});
        events.push_back({off, false, note.Channel, note.Key, 0});
    }
    // The notes were grouped by channel and key. Perform subtracts successive frames as unsigned
    // numbers, so the events must never step back in time.
    std::sort(events.begin(), events.end(), Earlier);
    return events;
}

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

class Synth {
  public:
    // Settings are filled in before the synthesiser is created from them, and the SoundFont is
    // loaded before the instruments choose their presets from it.
    Synth(const Score& score, const std::filesystem::path& soundFont) {
        settings.reset(new_fluid_settings());
        fluid_settings_setnum(settings.get(), "synth.sample-rate", ScorePerformer::SampleRate);
        fluid_settings_setnum(settings.get(), "synth.gain", score.Gain);
        fluid_settings_setint(settings.get(), "synth.polyphony", 512);
        fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
        fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
        // Maps Room from 0..1 to 0.3..0.9; the default 0.5 gives 0.6.
        fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.3 + 0.6 * score.Room);
        fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
        fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.8);
        // Only the presets a score uses are read from a large SoundFont.
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        synth.reset(new_fluid_synth(settings.get()));
        if (!synth)
            throw std::runtime_error("the synthesiser cannot be started");
        if (fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 1) == FLUID_FAILED)
            throw std::runtime_error("the SoundFont " + soundFont.string() +
                                     " cannot be loaded (scripts/setup.sh installs it)");
        for (auto& instrument : score.Instruments) {
            const int ch = instrument.Channel;
            // The bank only takes effect with the program change that follows, so this order
            // matters.
            fluid_synth_bank_select(synth.get(), ch, static_cast<unsigned>(instrument.Bank));
            fluid_synth_program_change(synth.get(), ch, instrument.Program);
            fluid_synth_cc(synth.get(), ch, 7, instrument.Volume);
            fluid_synth_cc(synth.get(), ch, 10, instrument.Pan);
            fluid_synth_cc(synth.get(), ch, 91, instrument.Reverb);
            fluid_synth_cc(synth.get(), ch, 93, instrument.Chorus);
        }
    }

    // Affects only samples written afterwards, so the caller must first write up to the event's
    // frame.
    void Apply(const Event& e) {
        if (e.On)
            fluid_synth_noteon(synth.get(), e.Channel, e.Key, e.Velocity);
        else
            fluid_synth_noteoff(synth.get(), e.Channel, e.Key);
    }

    // Appends `frames` interleaved frames to `out`.
    void Write(std::size_t frames, std::vector<float>& out) {
        constexpr std::size_t Block = 4096;
        while (frames > 0) {
            std::size_t n = std::min(frames, Block);
            // The write position is kept as an index because resize may move the buffer. 10000
            // frames are written as 4096, 4096 and 1808.
            std::size_t at = out.size();
            out.resize(at + n * 2);
            // Left starts at offset 0 and right at offset 1, both stepping by 2, which interleaves
            // them in one buffer.
            fluid_synth_write_float(synth.get(), static_cast<int>(n), out.data() + at, 0, 2, out.data() + at,
                                    1, 2);
            frames -= n;
        }
    }

  private:
    // Declared before the synthesiser so that it is destroyed after it: the synthesiser must not
    // outlive its settings.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
};

float PeakOf(const float* from, const float* to) {
    float peak = 0;
    for (const float* p = from; p < to; ++p) peak = std::max(peak, std::abs(*p));
    return peak;
}

// A file that cannot be opened reads as an empty string. The score loader relies on this: a
// missing key matches nothing, and a missing recording leads to a new render.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Development mode loads scores from content/ as sounds: the build's performance when it was made
// from this very text, else a new one.
const bool registered =
    AssetKindRegistry::Register("Score", [](const std::string& address, std::span<const std::byte> bytes) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const auto performed = ScorePerformer::PerformedDir() / (address + ".sound");
        std::vector<std::byte> sound;
        if (ReadText(ScorePerformer::PerformedDir() / (address + ".key")) == ScorePerformer::KeyOf(text)) {
            std::string stored = ReadText(performed);
            sound.resize(stored.size());
            std::transform(stored.begin(), stored.end(), sound.begin(), [](char c) { return std::byte(c); });
        }
        if (sound.empty())
            sound = ScorePerformer::Render(address, text, ScorePerformer::DefaultSoundFont());
        return std::static_pointer_cast<Asset>(std::make_shared<SoundAsset>(address, sound));
    });

}  // namespace

std::filesystem::path ScorePerformer::DefaultSoundFont() {
    return MUSIC_SOUNDFONT;
}

std::filesystem::path ScorePerformer::PerformedDir() {
    return MUSIC_PERFORMED_DIR;
}

std::string ScorePerformer::KeyOf(std::string_view scoreText) {
    // FNV-1a over the text and the SoundFont's path: enough to tell an edited score from the one
    // performed.
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&](std::string_view part) {
        // The cast keeps bytes above 127 from being sign-extended, which would alter the hash's
        // upper bits where char is signed.
        for (char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    add(scoreText);
    add(DefaultSoundFont().string());
    // Sixteen zero-padded hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

ScorePerformer::Recording ScorePerformer::Perform(const Score& score,
                                                  const std::filesystem::path& soundFont) {
    Synth synth(score, soundFont);
    std::vector<float> pcm;
    const auto end = static_cast<std::size_t>(std::lround(score.Seconds * SampleRate));
    pcm.reserve((end + 4 * SampleRate) * Channels);
    std::size_t frame = 0;
    for (const Event& e : EventsOf(score)) {
        // Events sharing a frame write nothing between them: events at 0, 22050 and 22050 write 0,
        // 22050 and 0 frames.
        synth.Write(e.Frame - frame, pcm);
        frame = e.Frame;
        synth.Apply(e);
    }
    // A note may end after the piece does; then the samples already run past the end and the tail
    // continues from there.
    if (frame < end)
        synth.Write(end - frame, pcm);
    // The tail: a loop's rings on until a quarter second falls below -80 dBFS (at most 8 s), since
    // it is heard again at the start; an effect's ends 40 dB below its loudest moment, at most half a
    // second after its last note, so it frees its player soon.
    constexpr std::size_t Quarter = SampleRate / 4;
    // A piece played once that peaks at 0.5 stops below 0.005; a very quiet one still uses the
    // 1e-4 floor.
    const float silence =
        score.Loops ? 1e-4f : std::max(1e-4f, 0.01f * PeakOf(pcm.data(), pcm.data() + pcm.size()));
    for (int i = 0; i < (score.Loops ? 32 : 2); ++i) {
        std::size_t at = pcm.size();
        synth.Write(Quarter, pcm);
        if (PeakOf(pcm.data() + at, pcm.data() + pcm.size()) < silence)
            break;
    }
    Recording recording;
    recording.Loops = score.Loops;
    std::size_t frames = pcm.size() / Channels;
    if (score.Loops) {
        // Checked before the fold, which takes a remainder by this length.
        if (end == 0)
            throw FormatError("a looping score needs some length");
        // The divisor is even, so left stays on left: with an end of 44100 frames, sample 88200
        // lands on 0 and 88201 on 1. A tail longer than the loop wraps round several times.
        for (std::size_t i = end * Channels; i < pcm.size(); ++i) pcm[i % (end * Channels)] += pcm[i];
        frames = end;
    } else {
        // The tail's last quarter second fades out so the clip ends on silence.
        std::size_t fade = std::min<std::size_t>(frames, Quarter);
        // The gain runs from exactly 1 on the first faded frame to exactly 0 on the last.
        for (std::size_t i = 0; i < fade; ++i) {
            float k =
                static_cast<float>(fade - 1 - i) / static_cast<float>(std::max<std::size_t>(1, fade - 1));
            std::size_t f = frames - fade + i;
            pcm[f * 2] *= k;
            pcm[f * 2 + 1] *= k;
        }
    }
    pcm.resize(frames * Channels);
    // Measured after the fold, since adding the tail to the start can raise the peak.
    const float peak = PeakOf(pcm.data(), pcm.data() + pcm.size());
    // The floor keeps the logarithm finite: pure silence gives -180 dB, and a peak of 0.5 about
    // -6.
    const double peakDb = 20 * std::log10(std::max(peak, 1e-9f));
    if (peakDb > PeakLimitDbfs) {
        std::ostringstream message;
        message.precision(3);
        message << "the performance peaks at " << peakDb << " dBFS, above " << PeakLimitDbfs
                << " dBFS: lower the score's gain";
        throw FormatError(message.str());
    }
    recording.Samples.resize(pcm.size());
    std::transform(pcm.begin(), pcm.end(), recording.Samples.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return recording;
}

std::vector<std::byte> ScorePerformer::Render(const std::string& address, std::string_view scoreText,
                                              const std::filesystem::path& soundFont) {
    (void)registered;
    // Parsed outside the try because its errors already name the address; Perform does not know
    // the address, so its errors gain it below.
    Score score = Score::Parse(address, scoreText);
    Recording recording;
    try {
        recording = Perform(score, soundFont);
    } catch (const FormatError& e) {
        throw FormatError(address + ": " + e.what());
    }
    if (recording.Loops)
        return VorbisEncoder::Encode(
            recording.Samples, SampleRate, Channels,
            {{"LOOPSTART", "0"}, {"LOOPLENGTH", std::to_string(recording.Frames())}});
    return WavFile::Encode(recording.Samples, SampleRate, Channels);
}

}  // namespace Engine
