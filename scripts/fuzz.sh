#!/usr/bin/env bash
# scripts/fuzz.sh TARGET SECONDS: builds one libFuzzer target with clang in build-fuzz/ and runs
# it for SECONDS on a copy of its seeds (fuzz/corpus/TARGET). A finding is saved under
# build-fuzz/findings/TARGET/ and the script exits non-zero; turn it into a regression test.
# Targets: FuzzStore FuzzRecords FuzzTemplate FuzzBundle FuzzManifest FuzzSoundRecipe FuzzHistory
# FuzzSpriteSheet FuzzScore. Every target mutates with the dictionary of boundary numbers and field
# names (fuzz/boundary.dict).
set -euo pipefail

if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

if [[ ! -f $root/fuzz/$target.cpp ]]; then
  echo "fuzz.sh: no target '$target' (fuzz/$target.cpp)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: needs clang and its fuzzer runtime: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi
if [[ ! -f $build/CMakeCache.txt ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j4 --target "$target" >/dev/null

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
[[ -d $root/fuzz/corpus/$target ]] && cp -n "$root"/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true

# Leaks are findings too; a single input running past 10 s counts as a hang.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -dict="$root/fuzz/boundary.dict" -artifact_prefix="$findings/" -print_final_stats=1
