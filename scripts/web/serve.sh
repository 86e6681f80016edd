#!/usr/bin/env bash
# Serves the game's page with nginx in the foreground: scripts/web.sh and the browser tests
# both start it here, so both serve the same way whoever runs them.
# Usage: serve.sh RUN_DIR SITE_DIR PACK_DIR LISTEN [URL_PATH=DIR ...]
#   RUN_DIR   nginx's pid, logs and temporary files (made anew)
#   LISTEN    address:port
#   URL_PATH=DIR  more folders to serve as plain text, e.g. /tests/scripts/=tests/web/scripts
#
# Started by root, nginx hands the requests to workers running as nobody, who cannot enter a
# clone under a private home folder (a fresh server's /root is mode 700) and answer 403 to
# everything. Workers must not run as root either, so a root run serves a world-readable
# copy of the page, the pack and the extra folders from a fresh folder of its own instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 4 ] || { echo "serve: usage: serve.sh RUN_DIR SITE_DIR PACK_DIR LISTEN [URL_PATH=DIR ...]" >&2; exit 2; }
run=$1
site=$2
pack=$3
listen=$4
shift 4

rm -rf "$run"
mkdir -p "$run/extra"
user_line=""
if [ "$(id -u)" -eq 0 ]; then
  stage=$(mktemp -d /tmp/difference-web.XXXXXX)
  cp -a "$site" "$stage/site"
  cp -a "$pack" "$stage/pack"
  site=$stage/site
  pack=$stage/pack
  user_line="user nobody nogroup;"
  # The stage goes with the run folder's server: the next start makes its own.
  echo "$stage" > "$run/stage"
fi

n=0
for extra in "$@"; do
  url=${extra%%=*}
  dir=${extra#*=}
  if [ -n "$user_line" ]; then
    cp -a "$dir" "$stage/extra-$n"
    dir=$stage/extra-$n
  fi
  cat > "$run/extra/$n.conf" <<CONF
location $url {
  alias $dir/;
  default_type text/plain;
  add_header Cache-Control "no-cache" always;
  add_header Cross-Origin-Resource-Policy same-origin always;
}
CONF
  n=$((n + 1))
done
[ -z "$user_line" ] || chmod -R a+rX "$stage"

sed -e "s|@USER@|$user_line|" -e "s|@RUN@|$run|g" -e "s|@SITE@|$site|g" -e "s|@PACK@|$pack|g" \
    -e "s|@LISTEN@|$listen|g" "$here/nginx.conf.in" > "$run/nginx.conf"
if [ -n "$user_line" ]; then
  trap 'rm -rf "$stage"' EXIT
  nginx -p "$run" -c "$run/nginx.conf" -e "$run/error.log" &
  pid=$!
  # A server that already stopped has nothing to kill: kill says so, and the stage still goes.
  trap 'kill "$pid" || true; wait "$pid" || true; rm -rf "$stage"' EXIT INT TERM
  wait "$pid"
else
  exec nginx -p "$run" -c "$run/nginx.conf" -e "$run/error.log"
fi
