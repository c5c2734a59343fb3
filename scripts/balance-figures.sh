#!/usr/bin/env bash
# Every balance figure of docs/balance.md's builds, events and threats, and the sessions' pace,
# measured again at once from a built tree, seeds 1…N for every group:
#   fresh runs of the novice, casual and expert players (every profession and level, no upgrades);
#   casual sessions of 10 runs for the coins the builds play with; the last level with those coins
#   for the three players and the expert focused on each build; sessions for the pace.
# Prints Markdown tables ready for docs/balance.md (scripts/balance-tables.py draws them) and keeps
# every file the simulator wrote in the output folder.
#
#   scripts/balance-figures.sh [--runs N] [--sessions S] [--session-runs R] [--jobs J] [--dir DIR]
#
#   --runs N          runs per group, and casual sessions for the coins (default 1000)
#   --sessions S      sessions per profession and player for the pace (default 1000)
#   --session-runs R  runs per pace session (default 50)
#   --jobs J          simulator processes at once (default: the machine's cores)
#   --dir DIR         where the simulator's files go (default build/balance-figures)
#
# A quick check of the script itself: --runs 20 --sessions 10.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=1000 sessions=1000 session_runs=50 jobs=$(nproc) dir=$root/build/balance-figures
usage() { sed -n '10,16p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=${2:?}; shift 2 ;;
        --sessions) sessions=${2:?}; shift 2 ;;
        --session-runs) session_runs=${2:?}; shift 2 ;;
        --jobs) jobs=${2:?}; shift 2 ;;
        --dir) dir=${2:?}; shift 2 ;;
        *) usage ;;
    esac
done
for n in "$runs" "$sessions" "$session_runs" "$jobs"; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "not a positive count: $n" >&2; usage; }
done

game=${GAME:-$root/build/game}
tables=$root/scripts/balance-tables.py
[ -x "$game" ] || { echo "no game at $game: build the tree first (cmake -S . -B build && cmake --build build)" >&2; exit 1; }
[ -d "$(dirname "$game")/bundles" ] || { echo "no bundles beside $game: the build is not finished (cmake --build build)" >&2; exit 1; }
command -v python3 > /dev/null || { echo "python3 is needed for the tables" >&2; exit 1; }
mkdir -p "$dir"
: > "$dir/times.txt"

last=$(python3 "$tables" last-level)
mapfile -t builds < <(python3 "$tables" builds)
professions=$(find "$root/content/data/ProfessionConfig" -name "*.json" | wc -l)
steps=$((3 + 1 + professions * (3 + ${#builds[@]}) + 1))
step=0
started=$SECONDS

# One simulator call: its progress goes to the terminal, its table to NAME.txt. A run that did not
# finish (status 5) is reported in the tables, so it does not stop the rest.
simulate() {
    local name=$1 what=$2; shift 2
    step=$((step + 1))
    echo "[$step/$steps] $what" >&2
    local from=$SECONDS status=0
    "$game" --simulate "$@" --jobs "$jobs" --out "$dir/$name.json" --outcomes "$dir/$name.jsonl" \
        < /dev/null > "$dir/$name.txt" || status=$?
    if [ "$status" = 5 ]; then
        echo "    some runs did not finish (see $dir/$name.txt)" >&2
    elif [ "$status" != 0 ]; then
        echo "the simulator failed (status $status): $game --simulate $*" >&2
        exit 1
    fi
    echo "$name $((SECONDS - from))" >> "$dir/times.txt"
    echo "    $((SECONDS - from)) s" >&2
}

for policy in novice casual expert; do
    simulate "fresh-$policy" "fresh runs, $policy: $runs per profession and level" "$runs" --policy "$policy"
done
simulate coins "casual sessions of 10 runs for the coins: $runs per profession" "$runs" --session 10 --policy casual

while read -r profession coins; do
    for policy in novice casual expert; do
        simulate "builds-$profession-$policy" "level $last, profession $profession, $coins coins: $policy" \
            "$runs" --level "$last" --profession "$profession" --upgrades "$coins" --policy "$policy"
    done
    for build in "${builds[@]}"; do
        read -r key ids <<< "$build"
        simulate "builds-$profession-$key" "level $last, profession $profession, $coins coins: expert, $key" \
            "$runs" --level "$last" --profession "$profession" --upgrades "$coins" --policy expert --focus "$ids"
    done
done < <(python3 "$tables" coins "$dir")
echo "$last" > "$dir/last-level"

simulate sessions "sessions of $session_runs runs: $sessions per profession and player" "$sessions" \
    --session "$session_runs"

total=$((SECONDS - started))
{
    echo "Measured by \`scripts/balance-figures.sh --runs $runs --sessions $sessions --session-runs $session_runs" \
        "--jobs $jobs\` on $(git -C "$root" describe --always --dirty 2>/dev/null || echo "an unversioned tree")" \
        "($(nproc) cores), seeds 1…N for every group; $((total / 60)) min $((total % 60)) s in all:"
    awk '{ k = $1; sub(/-.*/, "", k); t[k] += $2 }
         END { printf "fresh runs %d s, coin sessions %d s, builds %d s, pace sessions %d s.\n\n",
               t["fresh"], t["coins"], t["builds"], t["sessions"] }' "$dir/times.txt"
    python3 "$tables" tables "$dir"
} | tee "$dir/figures.md"
