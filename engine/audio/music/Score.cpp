/*
 * Reads a text score line by line and performs its sections into one list of notes timed in
 * seconds. Statement only stores instruments, figures and the words of sections; notes are read
 * when the 'play' line performs them, so 'play' must come last, and a figure may be written after
 * the section that uses it. For each instrument of a section, Perform sends the words through
 * Element, which collects notes in beats, and then converts these to seconds with small random
 * shifts. The first error ends the parse with a FormatError giving address and line.
 */
#include "engine/audio/music/Score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Errors.h"

namespace Engine {
namespace {

// Triplets are thirds of a beat and do not add up exactly in a double, so sums of beats are
// compared with this slack.
constexpr double Epsilon = 1e-6;
// Channels count from 0 here, so this is the one General MIDI calls channel 10, kept for
// percussion.
constexpr int DrumChannel = 9;
// A figure may name itself; this bound is what ends that recursion.
constexpr int MaxFigureDepth = 8;
constexpr double MaxSeconds = 1200;
// Figures repeat and nest, so a few lines could ask for endless work; a damaged score stops here.
constexpr std::size_t MaxSteps = 1000000;
constexpr double MaxBeats = 8000;

// A word with the line it stood on, kept because notes are read only at 'play', long after their
// line has gone by.
struct Token {
    std::string Text;
    int Line = 0;
};

// Sound is copied into the finished score; the other settings are used up here while notes are
// made.
struct Voice {
    Score::Instrument Sound;
    int Low = 48;  // chord roots of figures sit at or just above this key
    int Transpose = 0;
    // The share of its written length a note sounds for, unless it is staccato.
    double Legato = 0.92;
    double HumanizeSeconds = 0.008;
    int HumanizeVelocity = 5;
    bool Drums = false;
};

// Tempo and BarBeats start as copies of the piece's values at the moment the section is opened, so
// a section can change its own without touching the others.
struct Section {
    std::string Name;
    int Line = 0;
    double Tempo = 100;
    double BarBeats = 4;
    // The map goes through instruments by name, so Perform draws its random shifts in that order,
    // wherever the lines stand in the section.
    std::map<std::string, std::vector<Token>> Lines;  // by instrument, in the order written
};

// A chord named as musicians write it: root, quality, an optional bass under a slash.
struct Chord {
    int Root = 0;  // semitones above C
    int Bass = 0;
    int Third = 4, Fifth = 7, Seventh = 10, Ninth = 14;
};

// A note before humanising, in beats from the start of its section.
struct Pending {
    // Beats here; Perform turns them into seconds. Short marks a staccato note, which takes a
    // fixed share of its length in place of the legato.
    double Start, Length;
    int Key, Velocity;
    bool Short;
};

// Good for one run: Run moves the score out, and the state gathered on the way is not reset.
class Parser {
  public:
    Parser(const std::string& address, std::string_view text) : address(address), text(text) {}

    Score Run() {
        std::istringstream lines{std::string(text)};
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            // A comment starts with '#' at the start of a word; g#4 is a note.
            for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
                if (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1]))) {
                    line.erase(at);
                    break;
                }
            std::vector<std::string> words = Words(line);
            if (!words.empty())
                Statement(words, number);
        }
        if (!played)
            throw FormatError(address + ": a score needs a 'play' line naming its sections in order");
        // A member is not moved from on return by itself; without std::move the whole note list
        // would be copied.
        return std::move(score);
    }

  private:
    // A reference and a view, not copies: both must outlive the parser. Parse builds and runs it
    // in one expression, so they do.
    const std::string& address;
    std::string_view text;
    Score score;
    // The values the next sections start from; once a section is open, 'tempo' and 'meter' change
    // that section instead.
    double tempo = 100;
    double barBeats = 4;
    // The running state of Jitter, not just its start. Each draw moves it on, so a note added
    // early changes the shifts of all notes performed after it.
    std::uint32_t seed = 1;
    bool played = false;
    std::vector<Voice> voices;
    std::map<std::string, std::vector<Token>> figures;
    std::vector<Section> sections;
    // Points into sections, whose storage may move as it grows, so it is set again after each
    // push_back. Null means that no section is open yet, which is how Statement knows the settings
    // of the whole piece.
    Section* current = nullptr;

    // Marked noreturn so that functions with a result, such as FindVoice, may end in a call to it.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw FormatError(address + ":" + std::to_string(line) + ": " + message);
    }

    static std::vector<std::string> Words(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    }

    // The whole word must be the number: from_chars stops at the first stray character, so
    // comparing end refuses "4x". The range test is written in the negative so that "nan", which
    // from_chars reads, fails it too.
    double NumberOf(const std::string& word, double min, double max, int line, const char* what) const {
        double value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !(value >= min && value <= max)) {
            std::ostringstream range;
            range << what << " must be a number from " << min << " to " << max << ", not '" << word << "'";
            Fail(line, range.str());
        }
        return value;
    }

    double Argument(const std::vector<std::string>& words, double min, double max, int line) const {
        if (words.size() != 2)
            Fail(line, "'" + words[0] + "' takes one value");
        return NumberOf(words[1], min, max, line, words[0].c_str());
    }

    // Settings of the whole piece ask for no open section; inside one they fall through to
    // 'unknown statement'. Instrument lines are told by their ending colon, after all the keywords
    // have been tried.
    void Statement(const std::vector<std::string>& words, int line) {
        const std::string& head = words[0];
        if (played)
            Fail(line, "nothing may follow the 'play' line");
        // Inside a section the tempo holds for all of it, even for notes written above this line,
        // because Perform reads it only at 'play'.
        if (head == "tempo") {
            (current ? current->Tempo : tempo) = Argument(words, 20, 400, line);
        } else if (head == "meter") {
            (current ? current->BarBeats : barBeats) = Meter(words, line);
        } else if (head == "form" && !current) {
            if (words.size() != 2 || (words[1] != "loop" && words[1] != "once"))
                Fail(line, "'form' is 'loop' or 'once'");
            score.Loops = words[1] == "loop";
        } else if (head == "gain" && !current) {
            score.Gain = Argument(words, 0.01, 4, line);
        } else if (head == "room" && !current) {
            score.Room = Argument(words, 0, 1, line);
        } else if (head == "seed" && !current) {
            // The upper bound is 2^32 - 1, the largest value the cast can hold.
            seed = static_cast<std::uint32_t>(Argument(words, 0, 4294967295.0, line));
        } else if (head == "instrument" && !current) {
            AddInstrument(words, line);
        } else if (head == "figure") {
            if (words.size() < 3)
                Fail(line, "a figure needs a name and its notes");
            // The lookup creates the entry. A defined figure has at least one word, as the length
            // test above requires, so an empty list means the name is new.
            auto& tokens = figures[words[1]];
            if (!tokens.empty())
                Fail(line, "figure '" + words[1] + "' is already defined");
            for (std::size_t i = 2; i < words.size(); ++i) tokens.push_back({words[i], line});
        } else if (head == "section") {
            if (words.size() != 2)
                Fail(line, "a section needs one name");
            for (auto& section : sections)
                if (section.Name == words[1])
                    Fail(line, "section '" + words[1] + "' is already defined");
            sections.push_back({words[1], line, tempo, barBeats, {}});
            current = &sections.back();
        } else if (head == "play") {
            Play(words, line);
        } else if (head.size() > 1 && head.back() == ':') {
            if (!current)
                Fail(line, "notes belong to a section: write 'section NAME' first");
            std::string name = head.substr(0, head.size() - 1);
            // Called for its check alone: an unknown instrument fails at its own line and not at
            // 'play'. A second line for the same instrument carries on where the first ended.
            FindVoice(name, line);
            // A line whose notes are all commented out adds nothing (not an empty part).
            for (std::size_t i = 1; i < words.size(); ++i) current->Lines[name].push_back({words[i], line});
        } else {
            Fail(line, "unknown statement '" + head + "'");
        }
    }

    // Gives the length of a bar in quarter notes, the beat used throughout: 4/4 is 4 and 6/8 is 6
    // * 4 / 8 = 3.
    double Meter(const std::vector<std::string>& words, int line) const {
        std::size_t slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
        if (slash == std::string::npos)
            Fail(line, "'meter' is written like 4/4 or 6/8");
        double beats = NumberOf(words[1].substr(0, slash), 1, 32, line, "the meter's count");
        double unit = NumberOf(words[1].substr(slash + 1), 1, 32, line, "the meter's unit");
        return beats * 4 / unit;
    }

    void AddInstrument(const std::vector<std::string>& words, int line) {
        if (words.size() < 2)
            Fail(line, "an instrument needs a name");
        for (auto& voice : voices)
            if (voice.Sound.Name == words[1])
                Fail(line, "instrument '" + words[1] + "' is already defined");
        Voice voice;
        voice.Sound.Name = words[1];
        // Settings are pairs of key and value in any order, except 'drums', which stands alone.
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string& key = words[i];
            if (key == "drums") {
                voice.Drums = true;
                continue;
            }
            if (i + 1 >= words.size())
                Fail(line, "'" + key + "' needs a value");
            const std::string& value = words[++i];
            // 'low' is read with a default Voice, which has no drums and no transpose, so it is a
            // plain note name: c3 gives 48. 'humanize' is written in milliseconds and stored in
            // seconds.
            if (key == "program")
                voice.Sound.Program = static_cast<int>(NumberOf(value, 0, 127, line, "program"));
            else if (key == "volume")
                voice.Sound.Volume = static_cast<int>(NumberOf(value, 0, 127, line, "volume"));
            else if (key == "pan")
                voice.Sound.Pan = static_cast<int>(NumberOf(value, 0, 127, line, "pan"));
            else if (key == "reverb")
                voice.Sound.Reverb = static_cast<int>(NumberOf(value, 0, 127, line, "reverb"));
            else if (key == "chorus")
                voice.Sound.Chorus = static_cast<int>(NumberOf(value, 0, 127, line, "chorus"));
            else if (key == "low")
                voice.Low = KeyOf(Voice{}, value, nullptr, line);
            else if (key == "transpose")
                voice.Transpose = static_cast<int>(NumberOf(value, -36, 36, line, "transpose"));
            else if (key == "legato")
                voice.Legato = NumberOf(value, 0.1, 1.5, line, "legato");
            else if (key == "humanize")
                voice.HumanizeSeconds = NumberOf(value, 0, 40, line, "humanize") / 1000;
            else if (key == "spread")
                voice.HumanizeVelocity = static_cast<int>(NumberOf(value, 0, 30, line, "spread"));
            else
                Fail(line, "unknown instrument setting '" + key + "'");
        }
        // Decided after the loop, so 'drums' may stand anywhere among the settings.
        if (voice.Drums) {
            for (auto& other : voices)
                if (other.Drums)
                    Fail(line, "a score has one drum kit; '" + other.Sound.Name + "' is it");
            voice.Sound.Channel = DrumChannel;
            voice.Sound.Bank = 128;
        } else {
            // Melodic instruments take channels in the order they are defined and step over the
            // drum channel: the ninth gets 8, the tenth 10 and the fifteenth 15, the last MIDI
            // has.
            int melodic = static_cast<int>(
                std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.Drums; }));
            if (melodic >= 15)
                Fail(line, "a score has at most 15 instruments besides its drums");
            voice.Sound.Channel = melodic < DrumChannel ? melodic : melodic + 1;
        }
        voices.push_back(voice);
    }

    // The reference points into voices. It holds during a performance because no instrument can be
    // added once a section is open.
    const Voice& FindVoice(const std::string& name, int line) const {
        for (auto& voice : voices)
            if (voice.Sound.Name == name)
                return voice;
        Fail(line, "unknown instrument '" + name + "'");
    }

    // Performs the named sections one after another. A repeated section is performed anew each
    // time, so its random shifts differ from one pass to the next.
    void Play(const std::vector<std::string>& words, int line) {
        if (words.size() < 2)
            Fail(line, "'play' names the sections in order");
        double at = 0;  // seconds
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto repeat = Repeat(words[i], line);
            const std::string& name = repeat.first;
            const int times = repeat.second;
            auto section = std::find_if(sections.begin(), sections.end(),
                                        [&](const Section& s) { return s.Name == name; });
            if (section == sections.end())
                Fail(line, "unknown section '" + name + "'");
            // Stops as soon as the limit is passed, so that a long section with a high count does
            // not fill memory before the test below reports it.
            for (int n = 0; n < times && at <= MaxSeconds; ++n) at += Perform(*section, at);
            if (at > MaxSeconds)
                Fail(line, "the piece lasts more than " + std::to_string(static_cast<int>(MaxSeconds)) + " s");
        }
        // Counts written beats only; a late shift or a legato above 1 can let the last note sound
        // past it.
        score.Seconds = at;
        for (auto& voice : voices) score.Instruments.push_back(voice.Sound);
        // Notes arrive section by section and instrument by instrument, so they are not yet in
        // time order. The stable sort keeps notes with the same start in the order they were
        // added.
        std::stable_sort(score.Notes.begin(), score.Notes.end(),
                         [](const Score::Note& a, const Score::Note& b) { return a.Start < b.Start; });
        // From here on Statement refuses any further line.
        played = true;
    }

    // "name*3" is three times name.
    std::pair<std::string, int> Repeat(const std::string& word, int line) const {
        std::size_t star = word.find('*');
        if (star == std::string::npos)
            return {word, 1};
        return {word.substr(0, star),
                static_cast<int>(NumberOf(word.substr(star + 1), 1, 64, line, "a repeat count"))};
    }

    // Adds the section's notes at `at` seconds; returns its length in seconds.
    double Perform(const Section& section, double at) {
        if (section.Lines.empty())
            Fail(section.Line, "section '" + section.Name + "' has no notes");
        // Negative means no line has been measured yet. The first instrument sets the length that
        // the others must match.
        double beats = -1;
        std::string first;
        const double secondsPerBeat = 60.0 / section.Tempo;
        for (auto& [name, tokens] : section.Lines) {
            const Voice& voice = FindVoice(name, section.Line);
            Line state(voice, section.BarBeats);
            // No chord at this level, so chord degrees written straight into a section are
            // refused.
            for (auto& token : tokens) Element(state, token, nullptr, 0);
            // The word list is never empty here: Statement makes an entry only while adding a word
            // to it.
            Close(state, tokens.back().Line, section.Name);
            if (beats < 0) {
                beats = state.Position;
                first = name;
            } else if (std::abs(beats - state.Position) > Epsilon) {
                std::ostringstream message;
                message << "section '" << section.Name << "': " << name << " lasts " << state.Position
                        << " beats, " << first << " " << beats;
                Fail(tokens.back().Line, message.str());
            }
            for (auto& note : state.Notes) {
                // Two draws for each note, start and then velocity. Swapping them, or skipping
                // one, would change the performance of everything after.
                double start = at + note.Start * secondsPerBeat + Jitter(voice.HumanizeSeconds);
                // At tempo 120 a quarter note is 0.5 s: it sounds 0.46 s at the default legato and
                // 0.225 s when staccato.
                double length = note.Length * secondsPerBeat * (note.Short ? 0.45 : voice.Legato);
                int velocity = note.Velocity + static_cast<int>(std::lround(Jitter(voice.HumanizeVelocity)));
                // A shift may put the first note before zero, so the start is held at 0. Velocity
                // stays at 1 or more because MIDI takes a note-on with velocity 0 as a note-off.
                score.Notes.push_back({std::max(0.0, start), std::max(0.02, length), voice.Sound.Channel,
                                       note.Key, std::clamp(velocity, 1, 127)});
            }
        }
        // The written length, without the shifts, so they do not add up from section to section.
        return beats * secondsPerBeat;
    }

    // A fixed generator, so the same score gives the same performance everywhere.
    double Jitter(double amount) {
        // The state moves on even when the amount is 0, so turning one instrument's humanizing off
        // leaves the draws of the others as they were. An amount of 0.008 gives shifts from -8 ms
        // to just under 8 ms.
        seed = seed * 1664525u + 1013904223u;
        return amount * ((static_cast<double>(seed >> 8) / 8388608.0) - 1.0);
    }

    // Where the reading of one instrument's words has got to. It is made new for each performance
    // of a section, so duration and dynamic start from these defaults and do not carry over from
    // the section before.
    struct Line {
        Line(const Voice& of, double barBeats) : Of(of), BarBeats(barBeats) {}
        const Voice& Of;
        double BarBeats;
        double Position = 0;
        // The position of the last bar line; bars are measured from here.
        double BarStart = 0;
        double Duration = 1;
        int Velocity = 78;
        // Index of the first note under an open hairpin, or empty when none is open.
        std::optional<std::size_t> RampFrom;
        int RampVelocity = 78;
        // Index of the first note of the latest note or stack, so that '_' lengthens the whole
        // stack.
        std::size_t LastFrom = 0;
        std::size_t Steps = 0;
        std::vector<Pending> Notes;
    };

    // The last bar line may be left out, but the beats since the one before must still make whole
    // bars.
    void Close(Line& state, int line, const std::string& section) const {
        if (state.RampFrom)
            Fail(line, "section '" + section + "': a hairpin must end on a dynamic");
        double bars = (state.Position - state.BarStart) / state.BarBeats;
        if (std::abs(bars - std::round(bars)) > Epsilon)
            Fail(line, "section '" + section + "': " + state.Of.Sound.Name + "'s last bar is not whole");
    }

    // Gives nothing for a word that is no dynamic. "f" alone is a loudness; the note F is written
    // with its octave, as f4, so the two do not clash.
    static std::optional<int> Dynamic(const std::string& word) {
        static const std::map<std::string, int> levels = {{"ppp", 24}, {"pp", 36}, {"p", 50},   {"mp", 64},
                                                          {"mf", 78},  {"f", 92},  {"ff", 106}, {"fff", 118}};
        auto it = levels.find(word);
        return it == levels.end() ? std::nullopt : std::optional<int>(it->second);
    }

    // Reads one word and moves the state on; PlayFigure calls back into it for the words of a
    // figure. The order of the tests matters: a lone '>' must be seen as a hairpin before '>' is
    // taken as an accent, and '@' must be found before '/', or C/G@riff would be cut at its slash.
    void Element(Line& state, const Token& token, const Chord* chord, int depth) {
        const std::string& word = token.Text;
        // Words inside figures count as well. The depth limit alone is not enough: three levels of
        // *64 already make 262144 steps for one inner word.
        if (++state.Steps > MaxSteps || state.Position > MaxBeats)
            Fail(token.Line, state.Of.Sound.Name + ": a section line may last " +
                                 std::to_string(static_cast<int>(MaxBeats)) + " beats and take " +
                                 std::to_string(MaxSteps) + " steps of figures");
        if (word == "|") {
            // A figure may fill several bars between two bar lines, but only whole ones.
            double bars = (state.Position - state.BarStart) / state.BarBeats;
            if (std::abs(bars - std::round(bars)) > Epsilon) {
                std::ostringstream message;
                message << state.Of.Sound.Name << ": " << state.Position - state.BarStart
                        << " beats between bar lines where a bar has " << state.BarBeats;
                Fail(token.Line, message.str());
            }
            // Measuring starts again from the real position, so rounding does not build up from
            // bar to bar.
            state.BarStart = state.Position;
            return;
        }
        if (auto level = Dynamic(word)) {
            if (state.RampFrom) {
                // A hairpin: velocities move from the dynamic before it to this one over its notes.
                double from = state.Notes.empty() ? state.Position : state.Notes[*state.RampFrom].Start;
                double span = std::max(Epsilon, state.Position - from);
                // From mf (78) to f (92) over four quarter notes, t is 0, 0.25, 0.5 and 0.75,
                // which gives 78, 82, 85 and 89. The change is added to each note's velocity, so
                // an accent under the hairpin is kept.
                for (std::size_t i = *state.RampFrom; i < state.Notes.size(); ++i) {
                    double t = (state.Notes[i].Start - from) / span;
                    state.Notes[i].Velocity +=
                        static_cast<int>(std::lround((*level - state.RampVelocity) * t));
                }
                state.RampFrom.reset();
            }
            state.Velocity = *level;
            return;
        }
        // Both signs only mark the place. Whether it grows or fades is decided by the dynamics
        // before and after it.
        if (word == "<" || word == ">") {
            state.RampFrom = state.Notes.size();
            state.RampVelocity = state.Velocity;
            return;
        }
        if (auto at = word.find('@'); at != std::string::npos) {
            PlayFigure(state, token, word.substr(0, at), word.substr(at + 1), depth);
            return;
        }
        // A note, a rest, a stack of notes joined by '+', or '_' holding the notes before on.
        std::string body = word;
        bool accent = false, staccato = false;
        // Marks stand at the very end of a word, in any order, and are taken off first so that the
        // duration after the slash is left bare.
        while (!body.empty() && (body.back() == '>' || body.back() == '!')) {
            (body.back() == '>' ? accent : staccato) = true;
            body.pop_back();
        }
        // The duration stays in force for the words that follow: in "c4/8 d4" both notes last half
        // a beat. A figure shares this state, so its last duration carries on after it.
        if (auto slash = body.find('/'); slash != std::string::npos) {
            state.Duration = DurationOf(body.substr(slash + 1), token.Line);
            body.erase(slash);
        }
        if (body.empty())
            Fail(token.Line, "'" + word + "' has no note");
        if (body == "_") {
            if (state.Notes.empty() || state.LastFrom >= state.Notes.size())
                Fail(token.Line, "'_' holds a note on, but there is none before it");
            for (std::size_t i = state.LastFrom; i < state.Notes.size(); ++i)
                state.Notes[i].Length += state.Duration;
            state.Position += state.Duration;
            return;
        }
        if (body != "r") {
            state.LastFrom = state.Notes.size();
            std::size_t from = 0;
            // The bound includes the size itself, so that a '+' at the end gives an empty part,
            // which KeyOf refuses.
            while (from <= body.size()) {
                std::size_t plus = body.find('+', from);
                std::string part =
                    body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                int key = KeyOf(state.Of, part, chord, token.Line);
                state.Notes.push_back({state.Position, state.Duration, key,
                                       std::clamp(state.Velocity + (accent ? 14 : 0), 1, 127), staccato});
                if (plus == std::string::npos)
                    break;
                from = plus + 1;
            }
        }
        // Moved on once for the whole stack, so its notes all start together; a rest gets here
        // without adding any.
        state.Position += state.Duration;
    }

    void PlayFigure(Line& state, const Token& token, const std::string& chordName, const std::string& call,
                    int depth) {
        // Tested before the figure is looked up, so a figure that calls itself ends in an error
        // and not in a stack overflow.
        if (depth >= MaxFigureDepth)
            Fail(token.Line, "figures nest more than " + std::to_string(MaxFigureDepth) + " deep");
        auto [name, times] = Repeat(call, token.Line);
        auto figure = figures.find(name);
        if (figure == figures.end())
            Fail(token.Line, "unknown figure '" + name + "'");
        // A call without a chord name passes none on, not even the one its caller was played over.
        std::optional<Chord> chord;
        if (!chordName.empty())
            chord = ChordOf(chordName, token.Line);
        // Inner words are given the line of the call, so an error in a figure points to the place
        // in the section that played it. The chord pointer is to a local and is only used during
        // these calls.
        for (int n = 0; n < times; ++n)
            for (auto& inner : figure->second)
                Element(state, {inner.Text, token.Line}, chord ? &*chord : nullptr, depth + 1);
    }

    // Durations are in quarter notes: /8 is 0.5, /8. is 0.75 and /8t a third. The digits are
    // looked up as text, so /5 or /08 is refused.
    double DurationOf(const std::string& text, int line) const {
        std::string digits = text;
        double factor = 1;
        if (!digits.empty() && digits.back() == '.')
            factor = 1.5, digits.pop_back();
        else if (!digits.empty() && digits.back() == 't')
            factor = 2.0 / 3.0, digits.pop_back();
        static const std::map<std::string, double> values = {{"1", 4},   {"2", 2},     {"4", 1},
                                                             {"8", 0.5}, {"16", 0.25}, {"32", 0.125}};
        auto it = values.find(digits);
        if (it == values.end())
            Fail(line, "a duration is /1, /2, /4, /8, /16 or /32, dotted (/4.) or triplet (/8t), not '/" +
                           text + "'");
        return it->second * factor;
    }

    // Takes either case; ChordOf asks for the capital itself.
    static std::optional<int> Semitone(char letter) {
        static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (upper < 'A' || upper > 'G')
            return std::nullopt;
        return semis[upper - 'A'];
    }

    // Reads a part in one of three ways: as a drum name, as a chord degree, or as a note name.
    // Drums return first, so chord and transpose do not touch them.
    int KeyOf(const Voice& voice, const std::string& part, const Chord* chord, int line) const {
        if (voice.Drums)
            return DrumKey(part, line);
        // A part that is no degree falls through, so a figure over a chord may also hold plain
        // notes, which stay put whatever the chord.
        if (chord) {
            if (auto degree = ChordDegree(*chord, part, line)) {
                // The lowest key of the chord's root (or of its bass, for 'b') at or above the floor.
                int pitchClass = part == "b" ? chord->Bass : chord->Root;
                // The remainder is taken twice because % keeps the sign. With a floor of 48 and
                // root A (9), -39 % 12 is -3, which becomes 9, so the base is 57.
                int base = voice.Low + ((pitchClass - voice.Low) % 12 + 12) % 12;
                return Checked(base + *degree + voice.Transpose, part, line);
            }
        }
        if (part == "b" || std::all_of(part.begin() + (part[0] == '-' ? 1 : 0), part.end(), ::isdigit))
            Fail(line,
                 "'" + part + "' is a chord degree: those belong in figures played over a chord (Am@name)");
        auto semi = Semitone(part[0]);
        std::size_t at = 1;
        if (!semi)
            Fail(line, "'" + part + "' is not a note (like c4, f#5, bb3)");
        int semitone = *semi;
        // A 'b' is a flat only when something follows it. "bb3" is B, 11, less 1, in octave 3: 12
        // * 4 + 10 = 58.
        if (at < part.size() && part[at] == '#')
            ++semitone, ++at;
        else if (at + 1 < part.size() && part[at] == 'b')
            --semitone, ++at;
        int octave = static_cast<int>(NumberOf(part.substr(at), -1, 9, line, "an octave"));
        // Octave -1 starts at key 0, so c4 is 60. The range is checked after the transpose, since
        // that can push a good note out.
        return Checked(12 * (octave + 1) + semitone + voice.Transpose, part, line);
    }

    int Checked(int key, const std::string& part, int line) const {
        if (key < 0 || key > 127)
            Fail(line, "'" + part + "' is outside the MIDI range");
        return key;
    }

    // Semitones above the chord's root for degrees 1 3 5 7 9 and their octaves (8 10 12 14 15),
    // 2 4 6, a leading '-' an octave lower; 'b' is the bass note itself (the slash note or the root).
    std::optional<int> ChordDegree(const Chord& chord, const std::string& part, int line) const {
        // KeyOf has already built its base on the bass note, so nothing is added.
        if (part == "b")
            return 0;
        bool lower = part[0] == '-';
        std::string digits = lower ? part.substr(1) : part;
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
            return std::nullopt;
        int degree = static_cast<int>(NumberOf(digits, 1, 15, line, "a chord degree"));
        // Indexed by degree; the range 1 to 15 keeps the index inside the table, and entry 0 is
        // never read. Over Am, '10' is 12 + 3 = 15 and '-5' is 7 - 12 = -5, which on a base of 57
        // gives key 52.
        const int steps[] = {0,
                             0,
                             2,
                             chord.Third,
                             5,
                             chord.Fifth,
                             9,
                             chord.Seventh,
                             12,
                             chord.Ninth,
                             12 + chord.Third,
                             17,
                             12 + chord.Fifth,
                             21,
                             12 + chord.Seventh,
                             24};
        return steps[degree] - (lower ? 12 : 0);
    }

    Chord ChordOf(const std::string& name, int line) const {
        auto root = Semitone(name[0]);
        if (!root || !std::isupper(static_cast<unsigned char>(name[0])))
            Fail(line, "'" + name + "' is not a chord (like Am, F, G7, Cmaj7, Dsus4, C/G)");
        Chord chord;
        std::size_t at = 1;
        chord.Root = *root;
        if (at < name.size() && (name[at] == '#' || name[at] == 'b'))
            chord.Root += name[at++] == '#' ? 1 : -1;
        // Wraps both ends back into one octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
        chord.Root = (chord.Root + 12) % 12;
        std::string quality = name.substr(at);
        // The root is the bass unless a slash names another, as in C/G, where the root is 0 and
        // the bass 7.
        chord.Bass = chord.Root;
        if (auto slash = quality.find('/'); slash != std::string::npos) {
            std::string bass = quality.substr(slash + 1);
            auto semi = bass.empty() ? std::nullopt : Semitone(bass[0]);
            if (!semi || bass.size() > 2 || (bass.size() == 2 && bass[1] != '#' && bass[1] != 'b'))
                Fail(line, "'" + name + "' has no bass note after its slash");
            chord.Bass = (*semi + (bass.size() == 2 ? (bass[1] == '#' ? 1 : -1) : 0) + 12) % 12;
            quality.erase(slash);
        }
        struct Quality {
            int Third, Fifth, Seventh, Ninth;
        };
        // Semitones above the root. Chords without a seventh in their name have an entry for it
        // too, so a figure that plays degree 7 works over each of them.
        static const std::map<std::string, Quality> qualities = {
            {"", {4, 7, 11, 14}},     {"m", {3, 7, 10, 14}},    {"7", {4, 7, 10, 14}},
            {"m7", {3, 7, 10, 14}},   {"maj7", {4, 7, 11, 14}}, {"sus2", {2, 7, 10, 14}},
            {"sus4", {5, 7, 10, 14}}, {"dim", {3, 6, 9, 14}},   {"add9", {4, 7, 11, 14}},
            {"m9", {3, 7, 10, 14}},   {"6", {4, 7, 9, 14}},     {"m6", {3, 7, 9, 14}}};
        auto it = qualities.find(quality);
        if (it == qualities.end())
            Fail(line, "'" + name + "': unknown chord quality '" + quality + "'");
        chord.Third = it->second.Third;
        chord.Fifth = it->second.Fifth;
        chord.Seventh = it->second.Seventh;
        chord.Ninth = it->second.Ninth;
        return chord;
    }

    // The keys are those of the General MIDI percussion map.
    int DrumKey(const std::string& name, int line) const {
        static const std::map<std::string, int> kit = {
            {"kick", 36},       {"rim", 37},           {"snare", 38},    {"clap", 39},
            {"tom-lo", 45},     {"tom-mid", 47},       {"tom-hi", 50},   {"hat", 42},
            {"pedalhat", 44},   {"openhat", 46},       {"crash", 49},    {"ride", 51},
            {"ridebell", 53},   {"tambourine", 54},    {"cowbell", 56},  {"bongo-hi", 60},
            {"bongo-lo", 61},   {"conga-mute", 62},    {"conga-hi", 63}, {"conga-lo", 64},
            {"timbale-hi", 65}, {"timbale-lo", 66},    {"agogo-hi", 67}, {"agogo-lo", 68},
            {"cabasa", 69},     {"shaker", 70},        {"claves", 75},   {"block-hi", 76},
            {"block-lo", 77},   {"triangle-mute", 80}, {"triangle", 81}};
        auto it = kit.find(name);
        if (it == kit.end())
            Fail(line, "unknown drum '" + name + "'");
        return it->second;
    }
};

}  // namespace

// A new parser for each score, so the random state and the definitions of one never reach another.
Score Score::Parse(const std::string& address, std::string_view text) {
    return Parser(address, text).Run();
}

}  // namespace Engine
