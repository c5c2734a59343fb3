#!/usr/bin/env bash
# Instruction counts (callgrind) of the headless paths, for one or more builds side by side:
# counts repeat from run to run on a loaded machine, where times do not.
#   scripts/instructions.sh NAME=BUILD_DIR [NAME=BUILD_DIR ...]
# Rows: a headless process to the home screen of a signed-in player (`--frames 12`, whole process
# from the dynamic loader on); a whole run with the bot as BM_HeadlessRunWithBot plays it (Boot,
# start-up, sign-in, home, level 0 to its end, home), per frame; one simulated run's process
# (`--simulate 1 --jobs 1`: the forked child).
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/callgrind-table.sh"
declare -A row
names=()
for arg in "$@"; do
  name="${arg%%=*}" build="$(cd "${arg#*=}" && pwd)"
  names+=("$name")
  data="$work/$name-data"
  "$build/game" --headless --fast --autoplay --frames 600 --data-dir "$data" >/dev/null
  cp -r "$data" "$work/$name-start"
  valgrind --tool=callgrind --callgrind-out-file="$work/$name-start.cg" \
    "$build/game" --headless --fast --frames 12 --data-dir "$work/$name-start" >/dev/null 2>&1
  row[start,$name]=$(total "$work/$name-start.cg")
  valgrind --tool=callgrind --callgrind-out-file="$work/$name-run.cg" \
    --toggle-collect='Bench::HeadlessGame::PlayToQuit(long)' \
    "$build/bench/benchmarks" --benchmark_filter='^BM_HeadlessRunWithBot' >"$work/$name-run.txt" 2>&1
  frames=$(grep -o 'frames=[0-9.k]*' "$work/$name-run.txt" | head -1 | sed 's/frames=//; s/k$/*1000/' | bc)
  # The runs callgrind saw: the benchmark reports only its last batch of iterations, and runs
  # more batches before it when one is shorter than its minimum time.
  runs=$(awk '/^c?fn=\([0-9]+\) Bench::HeadlessGame::PlayToQuit\(long\)$/ {
      match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
    /^cfn=/ { want = id != "" && index($0, "cfn=" id) == 1 }
    /^calls=/ && want { split($0, f, /[= ]/); calls += f[2]; want = 0 }
    END { print calls }' "$work/$name-run.cg")
  row[run,$name]=$(( $(total "$work/$name-run.cg") / (runs * ${frames%.*}) ))
  valgrind --tool=callgrind --callgrind-out-file="$work/$name-sim.%p.cg" \
    "$build/game" --simulate 1 --profession 1 --level 0 --jobs 1 >/dev/null 2>&1
  row[sim,$name]=$(for f in "$work/$name-sim."*.cg; do total "$f"; done | sort -n | tail -1)
done
print_table "instructions" \
  'start=headless process to the home screen' \
  'run=whole run with the bot, per frame' \
  'sim=one simulated run (its forked process)'
