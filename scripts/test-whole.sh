#!/usr/bin/env bash
# Runs each test program of a build folder once whole: all its tests in one process, in a
# shuffled order, from the build folder and with none of ctest's settings. A test that leaves
# the process changed for the next one, or finds its files only under ctest, fails here though
# it passes alone. Usage: scripts/test-whole.sh [BUILD_DIR] (default build), after a build;
# DIFF_TEST_SEED=N repeats the order of a failed run (each run prints its seed); DIFF_TEST_JOBS=N
# runs N programs at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
list=$build_dir/test-programs.txt
if [ ! -f "$list" ]; then
  echo "test-whole: no $list; configure and build $build_dir first" >&2
  exit 1
fi
seed=${DIFF_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
jobs=${DIFF_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The sanitizer build's settings, as scripts/test.sh gives them; the plain build ignores them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local program=$1 name
  name=$(basename "$program")
  local start=$SECONDS status=0
  (cd "$build_dir" && timeout 1200 "$program" --gtest_shuffle --gtest_random_seed="$seed") \
    >"$logs/$name.log" 2>&1 || status=$?
  echo "$status $((SECONDS - start)) $name" >"$logs/$name.result"
}

start=$SECONDS
while read -r program; do
  [ -n "$program" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_one "$program" &
done <"$list"
wait

failed=0
for result in "$logs"/*.result; do
  read -r status seconds name <"$result"
  if [ "$status" != 0 ]; then
    failed=$((failed + 1))
    echo "=== $name failed (exit $status) run whole with seed $seed; its failures:"
    grep -E '^\[  FAILED  \]|Failure|ERROR: |runtime error' "$logs/$name.log" | head -40 || true
    tail -n 20 "$logs/$name.log"
  else
    echo "test-whole: $name passed whole in ${seconds}s"
  fi
done
echo "test-whole: $build_dir, seed $seed, $((SECONDS - start))s, $failed program(s) failed"
[ "$failed" = 0 ]
