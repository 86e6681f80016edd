#!/usr/bin/env bash
# The browser tests: serves the built page (scripts/web.sh --build-only) with nginx on a
# loopback port, with this folder's scenario scripts under /tests/scripts/, and runs the
# tests in Debian's chromium through puppeteer-core (installed from package-lock.json; it
# never downloads a browser). Stops its nginx at the end. With a program's path as argument it
# runs that program on the served page instead (bench/web/page_bench.js).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=${DIFF_WEB_SITE:-$root/build-web/site}
pack=${DIFF_WEB_PACK:-$root/build/pack}
port=${DIFF_WEB_PORT:-18080}
run=$root/build-web/test-nginx

[ -f "$site/index.html" ] || { echo "web tests: no page in $site (run scripts/web.sh --build-only)" >&2; exit 1; }
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

bash "$root/scripts/web/serve.sh" "$run" "$site" "$pack" "127.0.0.1:$port" "/tests/scripts/=$here/scripts" &
nginx_pid=$!
trap 'kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  if curl -sf -o /dev/null "http://127.0.0.1:$port/"; then break; fi
  sleep 0.1
done
curl -sf -o /dev/null "http://127.0.0.1:$port/" || { echo "web tests: nginx did not start" >&2; cat "$run/error.log" >&2; exit 1; }

export DIFF_WEB_URL="http://127.0.0.1:$port/"
if [ $# -gt 0 ]; then
  NODE_PATH="$here/node_modules" node "$@"
else
  cd "$here"
  node --test --test-concurrency=1 "$here"/*.test.js
fi
