#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer,
# Dear ImGui, simdjson) with emscripten from Debian's source packages, into a cache folder
# keyed by their Debian versions; a folder that is already complete is kept as it is.
# Emscripten's own ports would download their sources, so each library's file list is
# compiled here with plain emcc (no configure step: SDL ships its emscripten config header).
# Usage: libs.sh CACHE_ROOT   (prints the library folder on its last line)
set -euo pipefail
cache_root=$1
here=$(cd "$(dirname "$0")" && pwd)

packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer imgui simdjson)
key=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { echo "web libs: no source package $p (deb-src lines missing?)" >&2; exit 1; }
  key+="$p=$v;"
done
key+="emcc=$(emcc -dumpversion);script=$(sha256sum "$0" | cut -c1-16)"
out="$cache_root/libs-$(printf %s "$key" | sha256sum | cut -c1-16)"
if [ -f "$out/complete" ]; then
  echo "$out"
  exit 0
fi

echo "web libs: building into $out" >&2
rm -rf "$out"
work="$out.work"
rm -rf "$work"
mkdir -p "$work/src" "$out/lib" "$out/include/SDL2"
(cd "$work/src" && apt-get source -qq --only-source "${packages[@]}" >/dev/null) || {
  echo "web libs: apt-get source failed (needs deb-src lines and dpkg-dev)" >&2; exit 1; }
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }
sdl=$(src libsdl2); ft=$(src freetype); ttf=$(src libsdl2-ttf); img=$(src libsdl2-image)
mix=$(src libsdl2-mixer); imgui=$(src imgui); simd=$(src simdjson)

flags=(-O2 -pthread -w)
jobs=$(nproc 2>/dev/null || echo 2)

# compile LIB FLAGS... -- FILES...: every file to an object in parallel, then one archive.
compile() {
  local lib=$1; shift
  local cflags=()
  while [ "$1" != "--" ]; do cflags+=("$1"); shift; done
  shift
  local objdir="$work/obj/$lib"
  mkdir -p "$objdir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f={}; o="$0/$(echo "$f" | tr / _).o"; case "$f" in *.cpp) c=em++;; *) c=emcc;; esac; $c "$@" -c "$f" -o "$o" || exit 255' \
    "$objdir" "${flags[@]}" "${cflags[@]}"
  emar rcs "$out/lib/lib$lib.a" "$objdir"/*.o
}

# SDL2: the platform-neutral core plus the emscripten, dummy and pthread back ends.
sdl_files=()
for d in "" atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render \
         sensor stdlib thread timer video render/software render/opengles2 video/yuv2rgb \
         audio/emscripten audio/dummy audio/disk video/emscripten video/dummy joystick/emscripten \
         joystick/virtual power/emscripten filesystem/emscripten timer/unix haptic/dummy \
         sensor/dummy loadso/dlopen locale/emscripten misc/emscripten thread/pthread; do
  for f in "$sdl/src/$d"/*.c; do sdl_files+=("$f"); done
done
cp "$sdl"/include/*.h "$out/include/SDL2/"
compile SDL2 -I"$out/include/SDL2" -I"$sdl/src" -- "${sdl_files[@]}"

# FreeType without its optional compressors and shapers.
ft_files=()
for f in autofit/autofit.c base/ftbase.c base/ftbbox.c base/ftbitmap.c base/ftdebug.c \
         base/ftfstype.c base/ftgasp.c base/ftglyph.c base/ftinit.c base/ftmm.c base/ftstroke.c \
         base/ftsynth.c base/ftsystem.c cff/cff.c psaux/psaux.c pshinter/pshinter.c \
         psnames/psnames.c raster/raster.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c \
         type1/type1.c cid/type1cid.c type42/type42.c; do
  ft_files+=("$ft/src/$f")
done
ft_files+=("$ft/src/gzip/ftgzip.c")
mkdir -p "$out/include/freetype2"
cp -r "$ft/include/." "$out/include/freetype2/"
# Only the drivers for TrueType and OpenType fonts, and the renderers text needs.
cat > "$out/include/freetype2/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, t1_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, t1cid_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, t42_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
compile freetype -DFT2_BUILD_LIBRARY -I"$out/include/freetype2" -- "${ft_files[@]}"

cp "$ttf/SDL_ttf.h" "$img/SDL_image.h" "$mix/include/SDL_mixer.h" "$out/include/SDL2/"
compile SDL2_ttf -I"$out/include/SDL2" -I"$out/include/freetype2" -- "$ttf/SDL_ttf.c"
# PNG and JPEG through the bundled stb_image decoder.
# The other formats' files compile to the stubs that say they are not supported.
img_files=()
for f in "$img"/IMG*.c; do
  case "$f" in *IMG_WIC.c) ;; *) img_files+=("$f") ;; esac
done
compile SDL2_image -I"$out/include/SDL2" -DLOAD_PNG -DLOAD_JPG -DLOAD_BMP -DUSE_STBIMAGE -- "${img_files[@]}"
# WAV only: the game's sounds are WAV files.
compile SDL2_mixer -I"$out/include/SDL2" -I"$mix/src" -I"$mix/src/codecs" -DMUSIC_WAV -- \
  "$mix"/src/*.c "$mix"/src/codecs/music_wav.c "$mix"/src/codecs/load_aiff.c \
  "$mix"/src/codecs/load_voc.c "$mix"/src/codecs/mp3utils.c

mkdir -p "$out/include/imgui"
cp "$imgui"/*.h "$imgui"/misc/cpp/imgui_stdlib.h "$out/include/imgui/"
compile imgui -I"$out/include/imgui" -- "$imgui"/imgui.cpp "$imgui"/imgui_draw.cpp \
  "$imgui"/imgui_tables.cpp "$imgui"/imgui_widgets.cpp "$imgui"/misc/cpp/imgui_stdlib.cpp

cp -r "$simd/include/." "$out/include/"
compile simdjson -fexceptions -I"$simd/include" -I"$simd/src" -- "$simd/src/simdjson.cpp"

# Header-only libraries the engine uses, from the native build's Debian packages.
cp -r /usr/include/nlohmann /usr/include/CLI "$out/include/"

rm -rf "$work"
printf '%s\n' "$key" > "$out/complete"
echo "$out"
