#!/usr/bin/env bash
# Plays many headless runs with the buying bot and sums them up: for each seed, one run of every
# profession on every level (all levels open), each in its own process with a fresh data folder.
# A run counts as sound when it ends once (one victory or defeat), wins each fight at most once,
# opens no shop after its last fight, hurts no hero after a fight is won, logs no error or
# exception, does not stall and does not hang.
#
#   scripts/sweep.sh [SEEDS] [JOBS]     (defaults: 1000 seeds, 8 processes at a time)
#
# Needs the built game (build/game and its bundles). Prints the table and the runs that broke.
set -euo pipefail

seeds=${1:-1000}
jobs=${2:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/game}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$game" ] || { echo "no game at $game: build first" >&2; exit 1; }

run_one() {
    local seed=$1 profession=$2 level=$3 game=$4 work=$5
    local dir="$work/d-$seed-$profession-$level"
    mkdir -p "$dir"
    # Every level open, as for a player who has won the ones before.
    printf '{"format":1,"entries":[["Runtime.GameLogic.Managers.LevelManageruserMaxLevelId","i",3]]}' \
        > "$dir/prefs.json"
    local out="$dir/out.txt" status=0
    timeout 60 "$game" --headless --fast --autoplay --seed "$seed" --profession "$profession" \
        --level "$level" --runs 1 --data-dir "$dir" > "$out" 2>&1 || status=$?
    local wins defeats errors twice hurt outcome
    wins=$(grep -c '^BattleManager:游戏胜利!' "$out" || true)
    defeats=$(grep -c '^BattleManager:游戏失败!' "$out" || true)
    errors=$(grep -cE '^\[(Error|Exception|Assert)\]' "$out" || true)
    # A fight won twice: two wins before the next enemy loads; a shop after the level is won.
    twice=$(awk '/^RoleManager:加载第/ { won = 0 }
                 /^AutoPlayer:本场战斗胜利/ { if (won++) bad = 1 }
                 /^BattleManager:游戏胜利!/ { over = 1 }
                 /^AutoPlayer:技能商店开启/ { if (over) bad = 1 }
                 END { print bad + 0 }' "$out")
    # The hero hurt after a won fight, before its shop or the level's end (a buff still working),
    # or a run saved with a dead hero.
    hurt=$(awk '/^AutoPlayer:本场战斗胜利/ { won = 1 }
                /^AutoPlayer:技能商店开启/ || /^BattleManager:游戏胜利/ { won = 0 }
                won && (/对我造成了[1-9][0-9]*伤害/ || /我因为.*受到了-[1-9][0-9]*伤害/) { bad = 1 }
                /^BattleSaveManager:保存旅程：.*，生命(0|-[0-9]+)，/ { bad = 1 }
                END { print bad + 0 }' "$out")
    outcome=broken
    if [ "$status" = 0 ] && [ $((wins + defeats)) = 1 ] && [ "$errors" = 0 ] && [ "$twice" = 0 ] &&
        [ "$hurt" = 0 ]; then
        [ "$wins" = 1 ] && outcome=win || outcome=defeat
    fi
    echo "$seed $profession $level $outcome $status $wins $defeats $errors $twice $hurt"
    [ "$outcome" = broken ] && cp "$out" "$work/broken-$seed-$profession-$level.txt"
    rm -rf "$dir"
}
export -f run_one

for seed in $(seq 1 "$seeds"); do
    for profession in 1 2 3; do
        for level in 0 1 2 3; do echo "$seed $profession $level"; done
    done
done | xargs -P "$jobs" -n 3 bash -c 'run_one "$0" "$1" "$2" "'"$game"'" "'"$work"'"' > "$work/results.txt"

awk '
    { runs++; key = "profession " $2 ", level " $3; total[key]++
      if ($4 == "win") { wins[key]++; allWins++ }
      else if ($4 == "broken") { broken++
          if ($5 == 3) stalls++; else if ($5 == 124) hangs++
          else if ($6 + $7 != 1 || $9 != 0) ends++; else if ($10 != 0) hurt++; else errors++ } }
    END {
      printf "runs %d, wins %d, broken %d (stalls %d, hangs %d, not ended once or a fight won twice or a shop after the end %d, hero hurt after a won fight %d, errors %d)\n",
             runs, allWins, broken, stalls, hangs, ends, hurt, errors
      for (p = 1; p <= 3; p++) { line = "profession " p ":"
          for (l = 0; l <= 3; l++) { k = "profession " p ", level " l
              line = line sprintf("  level %d %d/%d", l, wins[k], total[k]) }
          print line } }' "$work/results.txt"
for f in "$work"/broken-*.txt; do
    [ -e "$f" ] || break
    echo "--- $(basename "$f" .txt)"; tail -5 "$f"
done
