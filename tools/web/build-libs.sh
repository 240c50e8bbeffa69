#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, and libogg
# with libvorbis for the music streams) with
# emscripten from Debian's source packages, static and without threads, and caches them outside the clone:
#   ~/.cache/zumbledoo/web-libs/<key>/{include,lib}
# The key covers the versions, the compiler and RECIPE (raise it when the way they are built changes), so a
# change builds afresh; a cache that is there is reused as it is. An interrupted build goes on where it
# stopped. Prints the prefix on stdout as its last line.
#
# The sources come through apt-get with a private sources list and private list and state folders, naming the
# same archive the machine already uses, so the system's apt setup is untouched.
set -euo pipefail
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

SDL2_VERSION=2.26.5
IMAGE_VERSION=2.6.3
MIXER_VERSION=2.6.2
TTF_VERSION=2.20.1
FREETYPE_VERSION=2.12.1
OGG_VERSION=1.3.5
VORBIS_VERSION=1.3.7
CFLAGS_WEB="-O2"
RECIPE=2

# Without a home folder (some CI runners) the cache lives under /tmp for this machine.
cache_root=${ZB_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zumbledoo}
emcc_version=$(emcc -dumpversion 2>/dev/null || echo unknown)
key="sdl${SDL2_VERSION}-img${IMAGE_VERSION}-mix${MIXER_VERSION}-ttf${TTF_VERSION}-ft${FREETYPE_VERSION}-ogg${OGG_VERSION}-vorbis${VORBIS_VERSION}-em${emcc_version}-nothreads-r${RECIPE}"
prefix="$cache_root/web-libs/$key"
if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    exit 0
fi

work="$cache_root/web-libs/work-$key"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "web libraries: building into $prefix (log: $log)" >&2

# --- sources -------------------------------------------------------------------------------------------
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/prefs"
# deb-src lines for the archive the machine's own sources name (one-line and deb822 formats).
{
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?/deb-src \1/p' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        awk 'BEGIN { RS=""; FS="\n" }
             { types=""; uris=""; suites=""; comps=""; signed="";
               for (i = 1; i <= NF; i++) {
                   if ($i ~ /^Types:/) types=substr($i, 7);
                   else if ($i ~ /^URIs:/) uris=substr($i, 6);
                   else if ($i ~ /^Suites:/) suites=substr($i, 8);
                   else if ($i ~ /^Components:/) comps=substr($i, 12);
                   else if ($i ~ /^Signed-By:/) signed=substr($i, 11);
               }
               if (types ~ /deb/) {
                   gsub(/^ +| +$/, "", signed);
                   n = split(uris, u, " "); m = split(suites, s, " ");
                   for (a = 1; a <= n; a++) for (b = 1; b <= m; b++)
                       printf "deb-src %s %s %s%s\n", (signed == "" ? "" : "[signed-by=" signed "]"), u[a], s[b], comps;
               } }' "$file"
    done
} | sed 's/  */ /g' | sort -u > "$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::Etc::PreferencesParts=$apt_dir/prefs"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::extended_states=$apt_dir/extended_states" -o "APT::Sandbox::User=root"
)
if [[ $(id -u) -ne 0 ]]; then
    apt_options=("${apt_options[@]:0:${#apt_options[@]}-2}")
fi
if [[ ! -f "$work/apt-updated" ]]; then
    apt-get "${apt_options[@]}" -q update >>"$log" 2>&1 || { tail -20 "$log" >&2; exit 1; }
    touch "$work/apt-updated"
fi
mkdir -p "$work/src"
fetch() { # source package, upstream version
    [[ -d "$work/src/$1" ]] && return 0
    (cd "$work/src" && apt-get "${apt_options[@]}" -q source --download-only "$1" >>"$log" 2>&1) \
        || { echo "web libraries: cannot fetch the source of $1" >&2; tail -20 "$log" >&2; exit 1; }
    local tarball
    tarball=$(ls "$work/src/$1_$2"*.orig.tar.* 2>/dev/null | grep -v 'orig-' | grep -v '\.asc$' | head -1)
    [[ -n "$tarball" ]] || { echo "web libraries: no $1 $2 tarball (is the archive at another version?)" >&2; exit 1; }
    mkdir -p "$work/src/$1.part"
    tar -xf "$tarball" -C "$work/src/$1.part" --strip-components=1
    mv "$work/src/$1.part" "$work/src/$1"
}
fetch libsdl2 "$SDL2_VERSION"
fetch libsdl2-image "$IMAGE_VERSION"
fetch libsdl2-mixer "$MIXER_VERSION"
fetch libsdl2-ttf "$TTF_VERSION"
fetch freetype "$FREETYPE_VERSION"
fetch libogg "$OGG_VERSION"
fetch libvorbis "$VORBIS_VERSION"

# --- builds ----------------------------------------------------------------------------------------------
jobs=${JOBS:-$(nproc)}
common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_C_FLAGS="$CFLAGS_WEB")
build() { # name, source folder, cmake options...
    local name=$1 src=$2
    shift 2
    [[ -f "$work/built-$name" ]] && return 0
    echo "web libraries: $name" >&2
    emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >>"$log" 2>&1 \
        && cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1 \
        && cmake --install "$work/build-$name" >>"$log" 2>&1 \
        || { echo "web libraries: $name failed" >&2; tail -40 "$log" >&2; exit 1; }
    touch "$work/built-$name"
}
# libogg and libvorbis: their CMake checks run test programs, which emscripten's node cannot here; their
# sources need no configuring beyond the integer types, so they are compiled as they are.
build_plain() { # name, source folder, include folders, library: sources...
    local name=$1 src=$2 includes=$3 library=$4
    shift 4
    [[ -f "$work/built-$name" ]] && return 0
    echo "web libraries: $name" >&2
    local objects=() flags=()
    for folder in $includes; do flags+=(-I"$folder"); done
    mkdir -p "$work/build-$name"
    for source in "$@"; do
        local object="$work/build-$name/$(basename "${source%.c}").o"
        emcc $CFLAGS_WEB -w "${flags[@]}" -c "$src/$source" -o "$object" >>"$log" 2>&1 \
            || { echo "web libraries: $name failed at $source" >&2; tail -20 "$log" >&2; exit 1; }
        objects+=("$object")
    done
    emar rcs "$prefix/lib/$library" "${objects[@]}"
    touch "$work/built-$name"
}
build sdl2 "$work/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
build freetype "$work/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build image "$work/src/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build mixer "$work/src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
mkdir -p "$prefix/lib" "$prefix/include/ogg" "$prefix/include/vorbis"
cp "$work/src/libogg/include/ogg/ogg.h" "$work/src/libogg/include/ogg/os_types.h" "$prefix/include/ogg/"
cat >"$prefix/include/ogg/config_types.h" <<'TYPES'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES
build_plain ogg "$work/src/libogg" "$prefix/include" libogg.a src/bitwise.c src/framing.c
cp "$work/src/libvorbis/include/vorbis/"*.h "$prefix/include/vorbis/"
build_plain vorbis "$work/src/libvorbis" "$prefix/include $work/src/libvorbis/lib" libvorbis.a \
    lib/mdct.c lib/smallft.c lib/block.c lib/envelope.c lib/window.c lib/lsp.c lib/lpc.c lib/analysis.c \
    lib/synthesis.c lib/psy.c lib/info.c lib/floor1.c lib/floor0.c lib/res0.c lib/mapping0.c lib/registry.c \
    lib/codebook.c lib/sharedbook.c lib/lookup.c lib/bitrate.c
build_plain vorbisfile "$work/src/libvorbis" "$prefix/include $work/src/libvorbis/lib" libvorbisfile.a lib/vorbisfile.c
build ttf "$work/src/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
