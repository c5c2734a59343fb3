#!/usr/bin/env bash
# Instruction counts (callgrind) of the window's frames under a virtual display, for one or more
# builds side by side: counts repeat from run to run on a loaded machine, where times do not.
#   scripts/window-instructions.sh NAME=BUILD_DIR [NAME=BUILD_DIR ...]
# Each screen is reached with fixed steps (--fast) by scripted taps or the bot, and played twice,
# to frame FROM and to frame TO: the difference over TO - FROM is what one frame on that screen
# costs the game's main thread (start-up cancels out), world and drawing together; the sound
# device's thread runs on the wall clock and is left out. Rows: the home
# screen with its walker, the pause dialog over the first fight, the first fight (bot, seed 3).
# Without a graphics card the window draws with SDL's software renderer, as players without one do.
set -euo pipefail
work="$(mktemp -d)"
display=":$((90 + $$ % 100))"
Xvfb "$display" -screen 0 1080x1920x24 2>/dev/null &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
login=UIWindow/Login
declare -A args=(
  [home]="--tap $login"
  [pause]="--seed 3 --tap $login --tap UIHome/Start --tap UIBattle/HUD/SystemButton"
  [fight]="--autoplay --seed 3"
)
declare -A from=([home]=300 [pause]=700 [fight]=600)
declare -A to=([home]=420 [pause]=1000 [fight]=900)
source "$(dirname "$0")/callgrind-table.sh"
declare -A row
names=()
for arg in "$@"; do
  name="${arg%%=*}" build="$(cd "${arg#*=}" && pwd)"
  names+=("$name")
  for screen in home pause fight; do
    counts=()
    for frames in "${from[$screen]}" "${to[$screen]}"; do
      out="$work/$name-$screen-$frames"
      # shellcheck disable=SC2086
      valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out.cg" \
        "$build/game" --fast --frames "$frames" --data-dir "$out.data" ${args[$screen]} >"$out.log" 2>&1
      counts+=("$(total "$out.cg-01")")
    done
    row[$screen,$name]=$(( (counts[1] - counts[0]) / (to[$screen] - from[$screen]) ))
  done
done
print_table "instructions a frame" \
  'home=home screen with its walker' \
  'pause=pause dialog over the first fight' \
  'fight=first fight (the bot, seed 3)'
