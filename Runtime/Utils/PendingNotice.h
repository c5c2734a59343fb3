#pragma once
#include <string>
#include <string_view>

namespace Runtime::Utils {

// What went wrong out of the player's sight: saved values the game could not use, a battle that
// could not be built. Each problem is logged at once with its key and the reason; the player is
// told once, with one line (the most important problem), when the next window is up
// (ShowPending), however many there were.
class PendingNotice {
  public:
    // A stored value that cannot be used; its owner goes on with the default.
    static void ValueDropped(std::string_view key, std::string_view reason);
    // A run save that cannot be restored; its owner deletes it and the player starts afresh.
    static void RunDamaged(std::string_view key, std::string_view reason);
    // The battle scene could not be built; the player is sent home.
    static void BattleFailed(std::string_view reason);

    // Shows the pending line as a one-line tip and forgets it; nothing when all was well. That
    // saving does not work (the store says why) is told once per session.
    static void ShowPending();
    // The line ShowPending would show, empty when there is none.
    static std::string PendingText();
    static void Reset();
};

}  // namespace Runtime::Utils
