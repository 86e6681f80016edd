#!/usr/bin/env bash
# A level won on a data folder with little free space, the game started again, and the win is
# there. The data folder is a small tmpfs of its own, mounted in a mount namespace of this run
# (so it goes when the run ends, however it ends), under the loopback content server, so that
# the start-up downloads and the levels really go into the small cache. Where no namespace or
# no small file system can be had, the run says so and exits 77 (a skip).
# Arguments: SERVER GAME PACK SCRIPTS SAVE OUT
set -euo pipefail
server=$1 game=$2 pack=$3 scripts=$4 save=$5 out=$6
size=${DIFF_LOW_SPACE_BYTES:-24m}

if [ "${DIFF_LOW_SPACE_INNER:-}" != 1 ]; then
  rm -rf "$out"
  mkdir -p "$out"
  export DIFF_LOW_SPACE_INNER=1
  if unshare -m true 2>/dev/null; then
    exec unshare -m bash "$0" "$@"
  elif unshare -r -m true 2>/dev/null; then
    exec unshare -r -m bash "$0" "$@"
  fi
  echo "low-space scenario skipped: no mount namespace can be made here"
  exit 77
fi

mkdir -p "$out/data"
if ! mount -t tmpfs -o "size=$size" tmpfs "$out/data" 2>"$out/mount.err"; then
  echo "low-space scenario skipped: no small file system can be mounted ($(cat "$out/mount.err"))"
  exit 77
fi
cp "$save" "$out/data/userdatar.dat"
echo "data folder: $(df -h "$out/data" | tail -1)"

run() {
  local script=$1
  "$server" --root "$pack" -- "$game" --headless --script "$scripts/$script.script" \
    --data-dir "$out/data" --realm '{realm}' --screenshot "$out/$script.png" \
    >"$out/$script.out" 2>"$out/$script.err" || {
    echo "the $script run failed:" >&2
    tail -n 60 "$out/$script.err" >&2
    exit 1
  }
  echo "after $script: $(df -h "$out/data" | tail -1)"
}

run low_space_win
if ! grep -q '"normalGameLevel":{[^}]*"levelID":"Stage_2"' "$out/data/userdatar.dat"; then
  echo "the save written after the win does not hold Stage_2" >&2
  exit 1
fi
if grep -q "No space left on device" "$out/low_space_win.err"; then
  echo "a write met a full device:" >&2
  grep "No space left on device" "$out/low_space_win.err" | head >&2
  exit 1
fi
run low_space_restart
cp "$out/data/userdatar.dat" "$out/saved.dat"
echo "low-space scenario: the win is there after the restart"
