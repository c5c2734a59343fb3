/*
 * Turns a run count into progress output, staying silent when the step would show nothing new.
 * Text decides what to print and remembers it in shown, so calling it directly also uses up that
 * step for Report.
 */
#include "Runtime/Simulation/ProgressReporter.h"

namespace Runtime::Simulation {

ProgressReporter::ProgressReporter(std::FILE* out, bool terminal) : out(out), terminal(terminal) {}

void ProgressReporter::Report(std::size_t done, std::size_t total) {
    const std::string text = Text(done, total);
    if (text.empty())
        return;
    std::fputs(text.c_str(), out);
    std::fflush(out);
}

std::string ProgressReporter::Text(std::size_t done, std::size_t total) {
    if (total == 0)
        return {};
    const std::string counts = std::to_string(done) + "/" + std::to_string(total) + " runs";
    if (terminal) {
        // Rounds down: 3 of 7 runs fill 3 * 40 / 7 = 17 cells.
        const int filled = static_cast<int>(done * BarWidth / total);
        // The last step passes even with an unchanged bar, because it has to end the line.
        if (filled == shown && done != total)
            return {};
        shown = filled;
        std::string text = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                           std::string(static_cast<std::size_t>(BarWidth - filled), ' ') + "] " + counts;
        return done == total ? text + "\n" : text;
    }
    const int tenths = static_cast<int>(done * 10 / total);
    // With 25 runs, 2 done give 0 tenths and print nothing, while 3 done print 10 %.
    if (tenths <= shown || tenths == 0)
        return {};
    shown = tenths;
    return std::to_string(tenths * 10) + " % (" + counts + ")\n";
}

}  // namespace Runtime::Simulation
