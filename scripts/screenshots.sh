#!/bin/sh
# A screenshot of every screen into docs/screens/, under a virtual display (Xvfb). Each picture
# is one run of the game from fresh saved data (the history's after three runs of the bot): a scripted pointer (--tap) or the bot with a
# fixed seed reaches the screen, and the picture is taken a fixed number of frames after the
# screen's object first shows (--screenshot-when), so every run gives the same screens.
#   scripts/screenshots.sh [build dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shot() {
    name=$1
    shift
    echo "screenshots: $name"
    SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s "-screen 0 1080x1920x24" \
        "$build/game" --data-dir "$work/$name" --screenshot "$out/$name.png" "$@" >"$work/$name.log" 2>&1 ||
        { echo "screenshots: $name failed, see its log:"; tail -20 "$work/$name.log"; exit 1; }
    test -s "$out/$name.png" || { echo "screenshots: $name was not taken"; exit 1; }
}

login=UIWindow/Login
shot loading --screenshot-when "$login" --screenshot-at 40
shot home --tap "$login" --screenshot-when UIHome --screenshot-at 60
shot role --tap "$login" --tap UIHome/Setting --tap UIHome/Dialogs/SettingDialog/Visible/BasePlate/Close --tap UIHome/Role --screenshot-when UIHome/Dialogs/RoleDialog/Visible --screenshot-at 40
shot settings --tap "$login" --tap UIHome/Setting --screenshot-when UIHome/Dialogs/SettingDialog/Visible --screenshot-at 40
shot keys --tap "$login" --tap UIHome/Setting --tap UIHome/Dialogs/SettingDialog/Visible/BasePlate/bg/Keys --screenshot-when UIHome/Dialogs/KeysDialog/Visible --screenshot-at 40
shot fight --autoplay --seed 3 --screenshot-when UIBattle/HUD/TurnInfo/TurnAmount --screenshot-at 170
# One blow of the first fight, frame by frame (fixed steps): the wind-up, the impact in its
# hit-stop, the recovery.
blow="--fast --software --autoplay --seed 3 --screenshot-when UIBattle/HUD/TurnInfo/TurnAmount"
shot blow-1-windup $blow --screenshot-at 146
shot blow-2-impact $blow --screenshot-at 152
shot blow-3-recovery $blow --screenshot-at 168
# The first event's choices: the player taps through at four times the speed, closing two shops.
shopClose=UIBattle/Dialog/SkillShopInfo/Visible/BasePlate/Close
shot event --seed 3 --tap "$login" --tap UIHome/Start --tap UIBattle/HUD/SpeedButton --tap UIBattle/HUD/SpeedButton \
    --tap "$shopClose" --tap "$shopClose" --screenshot-when UIBattle/Dialog/EventDialog/Visible --screenshot-at 30
# The event's closing text once the bot took a choice: its close button shows with it.
shot event-result --autoplay --seed 3 --screenshot-when UIBattle/Dialog/EventDialog/Visible/BasePlate/Close --screenshot-at 2
shot shop --seed 3 --tap "$login" --tap UIHome/Start --screenshot-when UIBattle/Dialog/SkillShopInfo/Visible --screenshot-at 30
shot pause --seed 3 --tap "$login" --tap UIHome/Start --tap UIBattle/HUD/SystemButton --screenshot-when UIBattle/Dialog/PauseDialog/Visible --screenshot-at 12
# A won run, once its coins have counted up.
shot summary --fast --software --autoplay --seed 2 --screenshot-when UIBattle/Dialog/SummaryDialog/Visible --screenshot-at 75
# Seed 3 loses its first level: the defeat summary with why the run was lost.
shot defeat-why-lost --fast --software --autoplay --seed 3 --screenshot-when UIBattle/Dialog/SummaryDialog/Visible --screenshot-at 0

# The history needs finished runs: the bot plays three headless first, in the pictures' saved data.
history() {
    name=$1
    shift
    "$build/game" --headless --fast --autoplay --runs 3 --seed 4 --data-dir "$work/$name" >"$work/$name-runs.log" 2>&1
    shot "$name" "$@"
}
list=UIHome/Dialogs/RunHistoryDialog/Visible
history history-list --tap UIHome/History --screenshot-when "$list" --screenshot-at 20
history history-details --tap UIHome/History --tap "$list/BasePlate/bg/ScrollView/Content/HistoryLine" \
    --screenshot-when "$list/BasePlate/bg/Details" --screenshot-at 20
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
