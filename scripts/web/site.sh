#!/usr/bin/env bash
# Puts the web page together: our HTML page and start script, the compiled page.js and
# page.wasm, and the start-up data (the built-in resources and the fonts, at the paths the
# game reads them from) as one preloaded package. Each file gets a compressed twin (.gz) for
# nginx to send as it is.
# Usage: site.sh PAGE_BUILD_DIR RESOURCES_DIR SITE_DIR
set -euo pipefail
page=$1
resources=$2
site=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

rm -rf "$site"
mkdir -p "$site"
cp "$source_dir/app/web/index.html" "$source_dir/app/web/start.js" "$site/"
cp "$page/page.js" "$page/page.wasm" "$page/page.worker.js" "$site/"

preload=(--preload "$resources@/resources")
# The fonts the font settings name, where the game looks for them.
for font in $(python3 -c 'import json,sys; print("\n".join(f for fs in json.load(open(sys.argv[1])).values() for f in fs))' \
               "$resources/fonts.json"); do
  if [ -f "$font" ]; then
    preload+=(--preload "$font@$font")
  fi
done
python3 /usr/share/emscripten/tools/file_packager.py "$site/data.data" "${preload[@]}" \
  --js-output="$site/data.js" >/dev/null

for f in "$site"/*; do
  gzip -9 -k -f -n "$f"
done
