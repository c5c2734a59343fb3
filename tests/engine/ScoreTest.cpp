/*
 * Checks that score text parses into the right notes, that mistakes in it are reported, and that
 * performing a score gives the right samples. Most parser tests append a body to a shared header
 * with humanising off, then compare keys, times and velocities exactly. The synthetic performance
 * tests share one short loop and edit its text to get variants. Both the loop and the packed
 * music, decoded from Ogg Vorbis, go through the same seam check, which compares the jump from end
 * to start with the steps around it.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/music/Score.h"
#include "engine/audio/music/ScorePerformer.h"
#include "engine/core/Errors.h"

using Engine::FormatError;
using Engine::Score;
using Engine::ScorePerformer;

namespace {

// Without humanising, so times and velocities are exact.
const char* Header = R"(
tempo 120
instrument lead program 73 humanize 0 spread 0 legato 1.0
instrument guitar program 24 low e2 humanize 0 spread 0 legato 1.0
instrument kit drums humanize 0 spread 0
figure arp b/8 5/8 8/8 10/8
)";

Score Parse(const std::string& body) {
    return Score::Parse("Test", std::string(Header) + body);
}

// Channels count from 0: with Header, lead is 0, guitar 1 and the kit 9. The notes keep their
// order in the score.
std::vector<Score::Note> OnChannel(const Score& score, int channel) {
    std::vector<Score::Note> notes;
    for (auto& n : score.Notes)
        if (n.Channel == channel)
            notes.push_back(n);
    return notes;
}

TEST(Score, NotesFallOnTheirBeatsWithTheirKeys) {
    Score score = Parse(R"(
section a
lead: mf | c4/4 d4/8 e4/8 _/2 | f#4/2 bb3/4 r/4 |
section b
tempo 60
lead: | a4/1 |
play a b*2
)");
    // At 120 a beat lasts 0.5 s: d4 starts at 0.5, and e4 at 0.75, lasting 0.25 + 1.0. The '_' and
    // the rest add no notes, so section a gives five, and b, played twice, gives two. At tempo 60
    // an a4 lasts 4 s, so the second starts at 8 and the score ends at 12.
    auto lead = OnChannel(score, 0);
    ASSERT_EQ(lead.size(), 7u);
    EXPECT_EQ(lead[0].Key, 60);
    EXPECT_DOUBLE_EQ(lead[1].Start, 0.5);
    EXPECT_DOUBLE_EQ(lead[2].Length, 1.25) << "e4 held on by '_' for a half note";
    EXPECT_EQ(lead[3].Key, 66);
    EXPECT_EQ(lead[4].Key, 58);
    EXPECT_DOUBLE_EQ(lead[5].Start, 4.0) << "section b at its own tempo after two bars at 120";
    EXPECT_DOUBLE_EQ(lead[6].Start, 8.0);
    EXPECT_DOUBLE_EQ(score.Seconds, 12.0);
    EXPECT_EQ(lead[0].Velocity, 78);
}

TEST(Score, FiguresFollowTheChordAboveTheInstrumentsFloor) {
    Score score = Parse(R"(
section a
guitar: | Am@arp C/G@arp | Dm@arp*2 |
kit: | kick/4 shaker/4 conga-hi/4 r/4 | r/1 |
play a
)");
    // The guitar's floor e2 is key 40. D2 would be 38, below it, so Dm starts from D3 at 50, while
    // A2 at 45 fits. The figure lasts four eighths, half a bar, so Dm played twice fills a bar and
    // repeats its four keys.
    std::vector<int> keys;
    for (auto& n : OnChannel(score, 1)) keys.push_back(n.Key);
    // Am from A2: A2 E3 A3 C4; C/G: the bass G2, then C3's fifth, octave and tenth; Dm from D3.
    EXPECT_EQ(keys, (std::vector<int>{45, 52, 57, 60, 43, 55, 60, 64, 50, 57, 62, 65, 50, 57, 62, 65}));
    auto kit = OnChannel(score, 9);
    ASSERT_EQ(kit.size(), 3u) << "the drum kit plays on channel 10";
    EXPECT_EQ(kit[0].Key, 36);
    EXPECT_EQ(kit[2].Key, 63);
    EXPECT_EQ(score.Instruments[2].Bank, 128);
}

TEST(Score, HairpinsMoveVelocitiesToTheNextDynamic) {
    Score score = Parse(R"(
section a
lead: p < c4/4 c4/4 c4/4 c4/4 | f > d4/8! d4/4> d4/4 r/8 d4/4 | p
play a
)");
    // Bar one rises from p at 50 to f at 92, and bar two falls towards the closing p. Index 4 is
    // the staccato eighth, 5 the accented note and 7 the note after the rest.
    auto lead = OnChannel(score, 0);
    ASSERT_EQ(lead.size(), 8u);
    EXPECT_EQ(lead[0].Velocity, 50);
    EXPECT_LT(lead[1].Velocity, lead[2].Velocity);
    EXPECT_LT(lead[2].Velocity, lead[3].Velocity);
    EXPECT_EQ(lead[4].Velocity, 92) << "the crescendo reaches f where it is written";
    EXPECT_DOUBLE_EQ(lead[4].Length, 0.25 * 0.45) << "staccato";
    EXPECT_GT(lead[5].Velocity, lead[4].Velocity) << "an accent stands out of the diminuendo";
    EXPECT_LT(lead[7].Velocity, lead[4].Velocity);
}

TEST(Score, TheSameTextGivesTheSameHumanisedNotes) {
    const std::string text = R"(
seed 5
instrument lead program 73
section a
lead: | c4/8 d4/8 e4/8 f4/8 g4/2 |
play a
)";
    // Parsed without Header, whose lead has humanising switched off.
    Score first = Score::Parse("Test", text), second = Score::Parse("Test", text);
    ASSERT_EQ(first.Notes.size(), 5u);
    bool moved = false;
    for (std::size_t i = 0; i < first.Notes.size(); ++i) {
        EXPECT_EQ(first.Notes[i].Start, second.Notes[i].Start);
        EXPECT_EQ(first.Notes[i].Velocity, second.Notes[i].Velocity);
        // Eighths are 0.3 s apart at the tempo used when the text names none. The half note
        // follows four of them at 1.2 s, so index times 0.3 is the exact grid for all five notes.
        moved = moved || std::abs(first.Notes[i].Start - 0.3 * static_cast<double>(i)) > 1e-9;  // 100 bpm
    }
    EXPECT_TRUE(moved) << "humanising moves notes off the grid";
}

TEST(Score, MistakesAreNamedWithTheirLine) {
    struct Case {
        const char* body;
        const char* message;
    };
    // The length case plays 640 bars of 2 s, which makes 1280 s. In the last case figure d holds a
    // dynamic and no beats, so a limit on length would not stop it: the nested repeats multiply to
    // 64 to the fifth power, over a billion steps.
    const Case cases[] = {
        {"section a\nlead: | c4/4 d4/4 e4/4 |\nplay a", "Test:8: lead: 3 beats between bar lines"},
        {"section a\nlead: | c4/1 |\nguitar: | Am@arp*4 |\nplay a", "lead lasts 4 beats, guitar 8"},
        {"section a\nflute: | c4/1 |\nplay a", "unknown instrument 'flute'"},
        {"section a\nguitar: | Am@strum |\nplay a", "unknown figure 'strum'"},
        {"section a\nlead: | c4/3 |\nplay a", "a duration is /1"},
        {"section a\nlead: | @arp |\nplay a", "played over a chord"},
        {"section a\nguitar: | Aq@arp Am@arp |\nplay a", "unknown chord quality 'q'"},
        {"section a\nlead: | g#9/1 |\nplay a", "outside the MIDI range"},
        {"section a\nlead: | c4/1 |", "needs a 'play' line"},
        {"section a\nlead: | c4/1 |\nplay a b", "unknown section 'b'"},
        {"instrument more drums\nsection a\nlead: | c4/1 |\nplay a", "one drum kit"},
        {"section a\nlead: p < | c4/1 |\nplay a", "a hairpin must end on a dynamic"},
        {"lead: c4/1\nplay a", "notes belong to a section"},
        {"section a\nlead: #c4/1\nplay a", "section 'a' has no notes"},
        {"section a\nlead: | c4/1 |\nplay a*64 a*64 a*64 a*64 a*64 a*64 a*64 a*64 a*64 a*64",
         "more than 1200 s"},
        {"figure d mf\nfigure e @d*64\nfigure f @e*64\nfigure g @f*64\nfigure h @g*64\nsection a\nlead: @h*64\nplay a",
         "steps of figures"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.body);
            ADD_FAILURE() << c.body << ": no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.body << "\n -> " << e.what();
        }
    }
}

// A loop whose last chord rings past its end, with reverb.
const char* RingingLoop = R"(
form loop
gain 0.5
tempo 120
instrument pad program 48 reverb 90 legato 1.5 humanize 0 spread 0
instrument pluck program 24 humanize 0 spread 0
section a
pad: mf | c4+e4+g4/1 |
pluck: | c3/4 g3/4 c4/4 e4/4 |
play a
)";

// The result is a fraction of full scale: two samples 16384 apart give 0.5. The samples are
// widened to double before the subtraction.
double Delta(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    return std::abs(static_cast<double>(s[to]) - static_cast<double>(s[from])) / 32768.0;
}

// The largest step between two neighbouring frames in [from, to).
double LargestStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    // Left and right samples alternate, so the next sample of the same channel is two further on.
    // A range of fewer than three samples gives 0.
    double largest = 0;
    for (std::size_t i = from; i + 2 < to; ++i) largest = std::max(largest, Delta(s, i, i + 2));
    return largest;
}

// The step from the last frame of a loop to its first, against the largest one near the seam.
void ExpectSeamless(const std::vector<std::int16_t>& s, int rate) {
    // Ten milliseconds in samples of both channels: at a rate of 44100 that is 441 frames, or 882
    // samples. The recording must hold at least that many, because the unsigned subtraction below
    // would wrap.
    const std::size_t tenMs = static_cast<std::size_t>(rate / 100) * 2;
    const double nearby = std::max(LargestStep(s, s.size() - tenMs, s.size()), LargestStep(s, 0, tenMs));
    // The last frame is compared with the first, channel by channel. The slack of 0.002 of full
    // scale is about 65 sample steps.
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_LE(Delta(s, s.size() - 2 + c, c), nearby + 0.002) << "channel " << c << " jumps at the seam";
}

TEST(ScorePerformer, ALoopIsItsLengthWithItsTailRingingIntoItsStart) {
    Score score = Score::Parse("Ring", RingingLoop);
    auto first = ScorePerformer::Perform(score, ScorePerformer::DefaultSoundFont());
    // One bar of four beats at 120 lasts 2 s, and the pad ringing past it must not lengthen the
    // loop.
    EXPECT_EQ(first.Frames(), static_cast<std::size_t>(2 * ScorePerformer::SampleRate));
    ExpectSeamless(first.Samples, ScorePerformer::SampleRate);
    EXPECT_GT(std::abs(first.Samples[0]) + std::abs(first.Samples[1]), 0) << "the tail sounds at the start";
    auto second = ScorePerformer::Perform(score, ScorePerformer::DefaultSoundFont());
    EXPECT_TRUE(first.Samples == second.Samples) << "the same score performs the same samples";

    // Index 0 is the line break that opens the raw string, so 'form loop' is the nine characters
    // from index 1.
    Score once = Score::Parse("Once", std::string(RingingLoop).replace(1, 9, "form once"));
    auto effect = ScorePerformer::Perform(once, ScorePerformer::DefaultSoundFont());
    EXPECT_GT(effect.Frames(), first.Frames()) << "played once, the tail follows the notes";
    // The pad's last note ends at 3 s (legato 1.5); at most half a second of tail follows it.
    EXPECT_LE(effect.Frames(), first.Frames() * 3 / 2 + ScorePerformer::SampleRate / 2 + 1);
    EXPECT_EQ(effect.Samples.back(), 0) << "and fades to silence";
}

TEST(ScorePerformer, TooLoudAScoreFailsItsRender) {
    // The gain becomes eight times as high and the pad goes from mf to fff. The pad is searched
    // for in the changed text, because the shorter gain has shifted what follows it.
    std::string loud =
        std::string(RingingLoop).replace(std::string(RingingLoop).find("gain 0.5"), 8, "gain 4");
    loud.replace(loud.find("pad: mf"), 7, "pad: fff");
    try {
        ScorePerformer::Render("Loud", loud, ScorePerformer::DefaultSoundFont());
        ADD_FAILURE() << "a clipping render passed";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Loud: the performance peaks at"), std::string::npos)
            << e.what();
    }
}

// Decodes a whole file into alternating left and right samples. If the file does not open, the
// test is marked failed, the result is empty and rate keeps its old value, so a caller must check
// for an empty result before dividing by rate.
std::vector<std::int16_t> DecodeOgg(const std::filesystem::path& file, int& rate) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        ADD_FAILURE() << file << " is not Ogg Vorbis";
        return {};
    }
    rate = static_cast<int>(ov_info(&vf, -1)->rate);
    std::vector<std::int16_t> samples;
    char buffer[8192];
    int section = 0;
    // Asks for signed 16-bit little-endian samples. The count n is in bytes, hence n / 2 samples;
    // 0 at the end of the file or a negative error ends the loop.
    for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
        auto* s = reinterpret_cast<const std::int16_t*>(buffer);
        samples.insert(samples.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    return samples;
}

// The music as the build packed it, decoded as the game's mixer decodes it.
TEST(ScorePerformer, TheShippedMusicLastsThreeMinutesLoopsSeamlesslyAndLeavesHeadroom) {
    int rate = 0;
    auto samples = DecodeOgg(ScorePerformer::PerformedDir() / "BGM_01.sound", rate);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(rate, ScorePerformer::SampleRate);
    EXPECT_GE(static_cast<double>(samples.size() / 2) / rate, 180.0);
    auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    const double peak = std::max(-static_cast<double>(*low), static_cast<double>(*high)) / 32768.0;
    // Staying under -1 dBFS means a peak below about 0.891 of full scale, a sample value near
    // 29204.
    EXPECT_LT(20 * std::log10(peak), -1.0) << "dBFS";
    ExpectSeamless(samples, rate);
}

}  // namespace
