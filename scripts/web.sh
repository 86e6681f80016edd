#!/usr/bin/env bash
# The game in a web browser: installs what is missing (emscripten, nginx, chromium for the
# tests, the library sources), builds the web libraries once into a cache folder outside the
# source tree, builds the game's page against the content pack of the desktop build, and
# serves it with nginx on http://127.0.0.1:8080 until interrupted.
#   --build-only   build the page (build-web/site) and stop
#   --port N       serve on another port
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "web: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh
bash scripts/web/setup.sh

export NODE_PATH=/usr/share/nodejs
# The compiler inside emcc goes through ccache where there is one: a fresh checkout on a
# machine that built the page before compiles nothing again.
if command -v ccache >/dev/null 2>&1; then
  export EM_COMPILER_WRAPPER=ccache
fi
jobs=$(nproc 2>/dev/null || echo 2)
cache=${DIFF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/difference-web}
mkdir -p "$cache"
libs=$(bash scripts/web/libs.sh "$cache" | tail -n1)

# The content pack and the built-in resources come from the desktop build.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$jobs" --target content_pack difference_resources

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIFF_WEB_LIBS="$libs" >/dev/null
cmake --build build-web -j "$jobs" --target difference
bash scripts/web/site.sh build-web/app build/app/resources build-web/site

[ "$serve" = 1 ] || exit 0
echo "web: serving the game on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec bash scripts/web/serve.sh "$root/build-web/nginx" "$root/build-web/site" "$root/build/pack" "127.0.0.1:$port"
