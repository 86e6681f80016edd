#!/usr/bin/env bash
# Puts the web page together: our HTML page and start script, the compiled page.js and
# page.wasm, and the built-in resources and fonts (at the paths the game reads them from) as
# two preloaded packages: data.data, which the game waits for, holds everything but the
# award pictures (trophies and postcards, which only the awards, daily and activity windows
# show); art.data, with those, is fetched right after the game has started. The fonts are cut
# down to the scripts the game writes in (Latin and Cyrillic). Each file gets a compressed
# twin (.gz) for nginx to send as it is.
# Usage: site.sh PAGE_BUILD_DIR RESOURCES_DIR SITE_DIR
set -euo pipefail
page=$1
resources=$2
site=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$site.work

rm -rf "$site" "$work"
mkdir -p "$site" "$work/start/resources" "$work/art/resources" "$work/fonts"
cp "$source_dir/app/web/index.html" "$source_dir/app/web/start.js" "$source_dir/app/web/sw.js" \
   "$source_dir/app/web/manifest.webmanifest" "$site/"
# The home-screen icons, drawn by the art pipeline, beside the page.
cp "$resources/ui/app_icon_192.png" "$site/icon-192.png"
cp "$resources/ui/app_icon_512.png" "$site/icon-512.png"
cp "$page/page.js" "$page/page.wasm" "$page/page.worker.js" "$site/"

# The resources, split by what the start needs.
(cd "$resources" && find . -type f) | while read -r file; do
  case "$file" in
    ./ui/app_icon_*) continue ;;
    ./ui/trophy_* | ./ui/postcard_*) part=art ;;
    *) part=start ;;
  esac
  mkdir -p "$work/$part/resources/$(dirname "$file")"
  cp "$resources/$file" "$work/$part/resources/$file"
done

# The fonts the font settings name, where the game looks for them. The fallback for Chinese
# (only the developer's log console shows Chinese) stays out: it is larger than the game.
start=(--preload "$work/start/resources@/resources")
# Latin-1 and basic Cyrillic (the two languages), punctuation, and a few signs.
unicodes="U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2190-2193,U+2605,U+2713,U+2715,U+FFFD"
for font in $(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print("\n".join(f for k, fs in d.items() if k != "cjk" for f in fs))' \
               "$resources/fonts.json"); do
  if [ -f "$font" ]; then
    cut="$work/fonts/$(basename "$font")"
    pyftsubset "$font" --unicodes="$unicodes" --layout-features='*' --output-file="$cut"
    start+=(--preload "$cut@$font")
  fi
done
python3 /usr/share/emscripten/tools/file_packager.py "$site/data.data" "${start[@]}" \
  --js-output="$site/data.js" >/dev/null
# The later package must not hold the game's start: it adds its files when it arrives.
python3 /usr/share/emscripten/tools/file_packager.py "$site/art.data" \
  --preload "$work/art/resources@/resources" --js-output="$site/art.js" >/dev/null
rm -rf "$work"

for f in "$site"/*; do
  gzip -9 -k -f -n "$f"
done
