#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A piece of music written as text, read into timed notes for General MIDI instruments. The
// notation (docs/sound.md has the whole of it): a header (tempo, meter, form, gain, seed), the
// instruments, figures (rhythms over chord degrees, played over a named chord), sections holding
// one line or more per instrument with bar lines that are checked, and the order the sections
// play in. Small timing and velocity variations come from the score's seed, so the same text
// always gives the same notes.
class Score {
  public:
    struct Instrument {
        std::string Name;
        int Channel = 0;
        int Bank = 0;
        int Program = 0;
        int Volume = 100;
        int Pan = 64;
        int Reverb = 40;
        int Chorus = 0;
    };
    // Times in seconds from the start of the piece.
    struct Note {
        double Start = 0;
        double Length = 0;
        int Channel = 0;
        int Key = 60;
        int Velocity = 80;
    };

    // A loop's last sounds ring on into its start; a piece played once keeps its tail.
    bool Loops = false;
    // Where the piece ends (a loop starts again here), in seconds.
    double Seconds = 0;
    // The synthesiser's output gain and the room's size (0 to 1).
    double Gain = 0.3;
    double Room = 0.5;
    std::vector<Instrument> Instruments;
    std::vector<Note> Notes;

    // Throws FormatError naming `address`, the line and the problem.
    static Score Parse(const std::string& address, std::string_view text);
};

}  // namespace Engine
