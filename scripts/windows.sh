#!/usr/bin/env bash
# The Windows build, made on Debian 12 as root: installs Debian's MinGW-w64 cross compiler and Wine, builds the
# libraries for Windows from Debian's own source packages (the versions the Linux build uses) into a cached prefix,
# builds tablira.exe, tokendump.exe and the test suite, runs the suite under Wine and packs the ZIP.
#
#   bash scripts/windows.sh        # the cache lives in $TABLIRA_CACHE (default /var/cache/tablira)
#
# The libraries are built once per set of versions into $TABLIRA_CACHE/mingw-<key>; a build goes into a temporary
# folder first and is moved into place only when complete, so an interrupted run leaves nothing half-made behind.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/setup.sh

triplet=x86_64-w64-mingw32
cache=${TABLIRA_CACHE:-/var/cache/tablira}
jobs=$(nproc)
install_missing g++-mingw-w64-x86-64-posix wine64 dpkg-dev xz-utils

source scripts/sources.sh

# The libraries, as source package and the Linux -dev package whose version the Windows build follows.
libraries=(pcre2:libpcre2-dev freetype:libfreetype-dev libdeflate:libdeflate-dev pugixml:libpugixml-dev
  zlib:zlib1g-dev libpng1.6:libpng-dev googletest:libgtest-dev)

# cmake_lib SRC BUILD PREFIX [options...]: configures, builds and installs one CMake project for Windows.
cmake_lib() {
  local src=$1 build=$2 prefix=$3
  shift 3
  quietly "$build.log" cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DTABLIRA_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF "$@"
  quietly "$build.log" cmake --build "$build" --parallel "$jobs"
  quietly "$build.log" cmake --install "$build"
}

# build_libraries PREFIX WORK: builds every library into PREFIX, sources and objects in WORK.
build_libraries() {
  local prefix=$1 work=$2 entry pkg dev v
  ensure_deb_src
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/share/licenses"
  for entry in "${libraries[@]}"; do
    pkg=${entry%%:*}
    dev=${entry#*:}
    v=$(fetch_source "$pkg" "$(source_version "$dev")" "$work")
    echo "$pkg $v" >>"$work/versions"
    mkdir -p "$prefix/share/licenses/$pkg"
    cp "$work/src-$pkg/debian/copyright" "$prefix/share/licenses/$pkg/copyright"
  done
  local cc="$triplet-gcc-posix" ar="$triplet-gcc-ar-posix"

  echo "  zlib"
  (
    cd "$work/src-zlib"
    local objs=() f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite inflate infback inftrees inffast trees \
      uncompr zutil; do
      quietly "$work/zlib.log" "$cc" -O2 -c "$f.c" -o "$f.o"
      objs+=("$f.o")
    done
    quietly "$work/zlib.log" "$ar" rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp zlib.h zconf.h "$prefix/include/"
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib\nVersion: %s\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
      "$prefix" "$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)" >"$prefix/lib/pkgconfig/zlib.pc"
  )

  echo "  libdeflate"
  (
    cd "$work/src-libdeflate"
    quietly "$work/libdeflate.log" make CC="$cc" AR="$ar" libdeflatestatic.lib
    cp libdeflatestatic.lib "$prefix/lib/libdeflate.a"
    cp libdeflate.h "$prefix/include/"
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: libdeflate\nDescription: libdeflate\nVersion: %s\nLibs: -L${libdir} -ldeflate\nCflags: -I${includedir}\n' \
      "$prefix" "$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]*"\(.*\)"/\1/p' libdeflate.h)" \
      >"$prefix/lib/pkgconfig/libdeflate.pc"
  )

  echo "  pcre2"
  cmake_lib "$work/src-pcre2" "$work/build-pcre2" "$prefix" -DBUILD_STATIC_LIBS=ON -DPCRE2_BUILD_PCRE2_8=ON \
    -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
  # The static library's users must say so, or the header declares DLL imports; PCRE2's CMake build leaves that out
  # of its pkg-config file.
  sed -i 's/^Cflags: .*/& -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-8.pc"
  echo "  pugixml"
  cmake_lib "$work/src-pugixml" "$work/build-pugixml" "$prefix" -DPUGIXML_BUILD_TESTS=OFF
  echo "  freetype"
  # With zlib from the prefix, as Debian builds it (its own copy would clash with zlib's symbols).
  cmake_lib "$work/src-freetype" "$work/build-freetype" "$prefix" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  echo "  libpng"
  cmake_lib "$work/src-libpng1.6" "$work/build-libpng" "$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  echo "  googletest"
  cmake_lib "$work/src-googletest" "$work/build-googletest" "$prefix" -DBUILD_GMOCK=ON
}

# The cache key: the wanted versions, the cross compiler's version and this recipe's revision.
recipe=2
key="recipe=$recipe gcc=$($triplet-g++-posix -dumpversion)"
for entry in "${libraries[@]}"; do
  key+=" ${entry%%:*}=$(source_version "${entry#*:}")"
done
prefix="$cache/mingw-$(echo "$key" | sha256sum | cut -c1-16)"
if [ -L "$prefix" ] || [ ! -f "$prefix/VERSIONS" ]; then
  echo "Building the Windows libraries into $prefix"
  mkdir -p "$cache"
  partial=$(mktemp -d "$cache/partial-XXXXXX")
  work=$(mktemp -d "$cache/work-XXXXXX")
  trap 'rm -rf "$partial" "$work"; [ -L "$prefix" ] && rm -f "$prefix"' EXIT
  # Objects and pkg-config files record the final prefix, so the libraries are installed under that name: the
  # partial folder stands in for it through a symbolic link while building. VERSIONS, written last, marks a
  # complete prefix.
  rm -rf "$prefix"
  ln -s "$partial" "$prefix"
  build_libraries "$prefix" "$work"
  cp "$work/versions" "$prefix/VERSIONS"
  rm "$prefix"
  mv "$partial" "$prefix"
  rm -rf "$work"
  trap - EXIT
fi
echo "Windows libraries: $prefix"
sed 's/^/  /' "$prefix/VERSIONS"

# ---------------------------------------------------------------------------------------------------------------
# The Linux tool renders the reference cards that the Windows end-to-end test compares with.
build_tree_target() {
  local dir=$1 target=$2
  shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs" --target "$target"
}
build_tree_target build tablira -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON

build_tree build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTABLIRA_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON \
  -DTABLIRA_REFERENCE_TOOL="$root/build/src/tablira"

# Wine keeps its configuration folder beside the libraries (so it survives between runs and needs no home folder);
# it is made on first use, once here rather than in the parallel test runs.
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$cache/wine}
/usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 || true

status=0
ctest --test-dir build-windows --output-on-failure --parallel "$jobs" || status=1
(cd build-windows && cpack -G ZIP >/dev/null && echo "Package: $(ls "$PWD"/tablira-*-win64.zip)") || status=1
exit $status
