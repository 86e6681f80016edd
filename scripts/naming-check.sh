#!/usr/bin/env bash
# Runs clang-tidy's naming check (the rule in README.md, "Naming"; its options in .clang-tidy)
# over every source of game/ and engine/ in a build folder's compile database, and fails on any
# name that breaks it. Usage: scripts/naming-check.sh [BUILD_DIR] (default build), after a
# build; DIFF_TIDY_JOBS=N checks N files at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=$(realpath "${1:-build}")
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "naming-check: no $build_dir/compile_commands.json; configure $build_dir first" >&2
  exit 1
fi
jobs=${DIFF_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
python3 - "$build_dir/compile_commands.json" "$PWD" <<'PY' |
import json, sys
root = sys.argv[2]
files = sorted({e["file"] for e in json.load(open(sys.argv[1]))
                if e["file"].startswith((root + "/game/", root + "/engine/"))})
print("\n".join(files))
PY
  xargs -d '\n' -P "$jobs" -n 4 clang-tidy -p "$build_dir" --quiet \
    -checks='-*,readability-identifier-naming' --warnings-as-errors='*'
