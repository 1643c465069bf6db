#!/usr/bin/env bash
# Builds the libraries the Windows cross-builds link, from Debian's source
# packages, for 64-bit and 32-bit mingw-w64, into a prefix outside the tree:
#   $QV_MINGW_PREFIX/{x86_64,i686}   (default /opt/qv-mingw)
#     libpng     static, against Debian's static mingw zlib (libz-mingw-w64-dev)
#     libsndfile static, without external codecs (no FLAC, Ogg, Vorbis, Opus, MP3)
# A prefix already built by this same script version is reused as it is, so a
# second run costs nothing. Sources are unpacked under $QV_MINGW_WORK
# (default /var/tmp/qv-mingw-src). Needs root only when the apt source list
# lacks a deb-src entry. Usage: build-deps.sh [x86_64] [i686]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
root=${QV_MINGW_PREFIX:-/opt/qv-mingw}
work=${QV_MINGW_WORK:-/var/tmp/qv-mingw-src}
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(x86_64 i686)
jobs=$(nproc)

# The stamp changes whenever this script or the toolchain files change.
stamp=".qv-deps-$(cat "$0" "$repo/cmake/QvMingwToolchain.cmake" "$repo/cmake/mingw64.cmake" \
  "$repo/cmake/mingw32.cmake" | sha1sum | cut -c1-12)"
todo=()
for a in "${archs[@]}"; do
  case $a in x86_64|i686) ;; *) echo "build-deps: unknown architecture $a" >&2; exit 2;; esac
  [ -f "$root/$a/$stamp" ] || todo+=("$a")
done
if [ ${#todo[@]} -eq 0 ]; then
  echo "build-deps: $root up to date (${archs[*]})"
  exit 0
fi

ensure_deb_src() {
  if grep -qsE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources ||
     grep -qsE '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
    return 1
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      > /etc/apt/sources.list.d/debian-src.sources
  elif grep -qsE '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/debian-src.list
  else
    echo "build-deps: no Debian apt source to derive a deb-src entry from" >&2
    exit 1
  fi
  return 0
}

# fetch PACKAGE DIR-GLOB: unpacks bookworm's source package once; prints its folder.
# The suite is named: the plain name may pick a security version whose files
# the mirror does not serve.
fetch() {
  local pkg=$1 glob=$2 dir
  dir=$(ls -d "$work"/$glob 2>/dev/null | head -1 || true)
  if [ -z "$dir" ] || [ ! -f "$work/.done-$pkg" ]; then
    rm -rf "$work"/$glob
    (cd "$work" && apt-get source -qq "$pkg/bookworm" >/dev/null 2>"$work/apt-$pkg.log") || {
      if ensure_deb_src || [ ! -f "$work/.updated" ]; then
        apt-get update -qq && touch "$work/.updated"
      fi
      (cd "$work" && apt-get source -qq "$pkg/bookworm" >/dev/null 2>"$work/apt-$pkg.log") || {
        cat "$work/apt-$pkg.log" >&2; exit 1; }
    }
    touch "$work/.done-$pkg"
    dir=$(ls -d "$work"/$glob | head -1)
  fi
  echo "$dir"
}

mkdir -p "$work"
command -v dpkg-source >/dev/null || { echo "build-deps: dpkg-dev is missing" >&2; exit 1; }
png_src=$(fetch libpng1.6 'libpng1.6-1.6.*/')
sndfile_src=$(fetch libsndfile 'libsndfile-1.*/')
png_src=${png_src%/}; sndfile_src=${sndfile_src%/}

build_arch() {
  local a=$1 tc triplet prefix b common
  if [ "$a" = x86_64 ]; then tc=$repo/cmake/mingw64.cmake; else tc=$repo/cmake/mingw32.cmake; fi
  triplet=$a-w64-mingw32
  prefix=$root/$a
  b=$work/build-$a
  echo "build-deps: building libpng and libsndfile for $triplet into $prefix"
  rm -rf "$b" "$prefix"
  mkdir -p "$prefix"
  common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
  cmake -S "$png_src" -B "$b/png" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="/usr/$triplet/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triplet/include" \
    >"$b.png.log" 2>&1 || { cat "$b.png.log" >&2; return 1; }
  cmake --build "$b/png" -j"$jobs" >>"$b.png.log" 2>&1 &&
    cmake --install "$b/png" >>"$b.png.log" 2>&1 || { cat "$b.png.log" >&2; return 1; }

  cmake -S "$sndfile_src" -B "$b/sndfile" "${common[@]}" \
    -DBUILD_SHARED_LIBS=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_REGTEST=OFF \
    -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_PKGCONFIG_MODULE=ON \
    -DINSTALL_MANPAGES=OFF -DENABLE_STATIC_RUNTIME=OFF \
    >"$b.sndfile.log" 2>&1 || { cat "$b.sndfile.log" >&2; return 1; }
  cmake --build "$b/sndfile" -j"$jobs" >>"$b.sndfile.log" 2>&1 &&
    cmake --install "$b/sndfile" >>"$b.sndfile.log" 2>&1 || { cat "$b.sndfile.log" >&2; return 1; }

  for f in include/png.h lib/libpng16.a include/sndfile.h lib/libsndfile.a; do
    [ -f "$prefix/$f" ] || { echo "build-deps: $prefix/$f was not installed" >&2; return 1; }
  done
  rm -rf "$b"
  touch "$prefix/$stamp"
}

# The two architectures build side by side: most of the time goes into the
# configure checks, which run one after another.
pids=()
for a in "${todo[@]}"; do build_arch "$a" & pids+=($!); done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" = 0 ] || { echo "build-deps: failed" >&2; exit 1; }
echo "build-deps: done (${todo[*]})"
