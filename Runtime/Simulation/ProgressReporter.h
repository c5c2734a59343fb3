#pragma once
// Tells how far a simulation has come: a bar redrawn in place on a terminal, a plain line per
// tenth of the runs otherwise (a log file or a CI job gets no carriage returns).
#include <cstddef>
#include <cstdio>
#include <string>

namespace Runtime::Simulation {

class ProgressReporter {
  public:
    // `terminal`: whether `out` shows on a terminal (the bar) or is kept as text (lines).
    ProgressReporter(std::FILE* out, bool terminal);

    void Report(std::size_t done, std::size_t total);
    // What Report writes for this step; empty when nothing changes on the screen.
    std::string Text(std::size_t done, std::size_t total);

    static constexpr int BarWidth = 40;

  private:
    std::FILE* out;
    bool terminal;
    int shown = -1;  // the bar's filled cells, or the tenths already told
};

}  // namespace Runtime::Simulation
