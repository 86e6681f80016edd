#!/usr/bin/env bash
# Installs what the web build and its tests need: Debian's emscripten, nginx, chromium, the
# source-package tools, and deb-src lines for the suites apt already uses (the web libraries
# are built from Debian's sources). Idempotent: prints nothing when all is there.
set -euo pipefail

# fonttools: pyftsubset cuts the page's fonts to the two languages' letters.
packages=(emscripten nginx-light chromium dpkg-dev fonttools fonts-dejavu-core fonts-comfortaa nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # nodejs may come from elsewhere than Debian; a working node is what counts.
    if [ "$p" = nodejs ] && command -v node >/dev/null 2>&1; then
      continue
    fi
    missing+=("$p")
  fi
done

run=()
if [ "$(id -u)" -ne 0 ]; then
  run=(sudo)
fi

sources=/etc/apt/sources.list.d/difference-web-src.sources
need_update=0
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
  # deb-src twins of the deb822 entries that apt already has.
  "${run[@]}" python3 - "$sources" <<'PY'
import glob, sys
blocks = []
for path in glob.glob('/etc/apt/sources.list.d/*.sources') + ['/etc/apt/sources.list']:
    try:
        text = open(path).read()
    except OSError:
        continue
    for block in text.split('\n\n'):
        fields = {}
        for line in block.splitlines():
            if ':' in line and not line.startswith('#') and not line.startswith(' '):
                key, value = line.split(':', 1)
                fields[key.strip()] = value.strip()
        if fields.get('Types', '').split() == ['deb'] and 'debian' in fields.get('URIs', ''):
            fields['Types'] = 'deb-src'
            blocks.append('\n'.join(f'{k}: {v}' for k, v in fields.items()))
    # One-line entries of the classic list.
    for line in text.splitlines():
        if line.startswith('deb ') and 'debian' in line:
            blocks.append(line.replace('deb ', 'deb-src ', 1))
if not blocks:
    sys.exit('web setup: no Debian apt source to add deb-src lines for')
deb822 = [b for b in blocks if b.startswith('Types:')]
classic = [b for b in blocks if b.startswith('deb-src ')]
open(sys.argv[1], 'w').write('\n\n'.join(deb822) + '\n')
if classic:
    open(sys.argv[1].replace('.sources', '.list'), 'w').write('\n'.join(classic) + '\n')
PY
  need_update=1
fi

[ ${#missing[@]} -eq 0 ] && [ "$need_update" = 0 ] && exit 0
echo "web setup: installing ${missing[*]:-the source lists}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "web setup: done"
