#!/usr/bin/env bash
# Builds the statement-reader fuzz target with clang and runs it.
# Usage: tests/fuzz/run-fuzz.sh [seconds=180] [extra libFuzzer options...]
# Needs clang and libclang-rt-14-dev (scripts/install-deps installs both).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${NARVEX_FUZZ_BUILD:-$here/../../build-fuzz}"
seconds="${1:-180}"
shift || true
cmake -S "$here/../.." -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DNARVEX_FUZZ=ON -DNARVEX_BUILD_TESTS=OFF \
  -DNARVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz_insertstatement
mkdir -p "$out/corpus" "$out/artifacts"
cp -n "$here"/corpus/* "$out/corpus/" 2>/dev/null || true
"$out/tests/fuzz/fuzz_insertstatement" "$out/corpus" -dict="$here/statements.dict" \
  -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/artifacts/" "$@"
