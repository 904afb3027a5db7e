#!/usr/bin/env bash
# The WebAssembly build, made on Debian 12 as root: installs Debian's clang-19 with its WASI C library and libc++,
# builds the libraries for WebAssembly from Debian's own source packages (the versions the Linux build uses) into a
# cached prefix, builds tablira.wasm, the JavaScript package and the page, runs the web tests in Node and in Debian's
# Chromium, and writes build-web/tablira-web-0.1.zip (the page) and build-web/tablira-0.1.0.tgz (the package).
#
#   bash scripts/web.sh        # the cache lives in $TABLIRA_CACHE (default /var/cache/tablira)
#
# The libraries are built once per set of versions into $TABLIRA_CACHE/wasm-<key>; a build goes into a temporary
# folder first and is moved into place only when complete, so an interrupted run leaves nothing half-made behind.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/setup.sh

cache=${TABLIRA_CACHE:-/var/cache/tablira}
jobs=$(nproc)
toolchain=(clang-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32)
install_missing "${toolchain[@]}" chromium dpkg-dev xz-utils zip
command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm

source scripts/sources.sh

# The libraries, as source package and the Linux -dev package whose version the WebAssembly build follows.
libraries=(pcre2:libpcre2-dev freetype:libfreetype-dev libdeflate:libdeflate-dev pugixml:libpugixml-dev
  zlib:zlib1g-dev)

cc=clang-19
ar=llvm-ar-19

# cmake_lib SRC BUILD PREFIX [options...]: configures, builds and installs one CMake project for WebAssembly.
cmake_lib() {
  local src=$1 build=$2 prefix=$3
  shift 3
  quietly "$build.log" cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" \
    -DTABLIRA_WASM_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF "$@"
  quietly "$build.log" cmake --build "$build" --parallel "$jobs"
  quietly "$build.log" cmake --install "$build"
}

# pc_file PREFIX NAME VERSION LIB: a pkg-config file for a library built by hand.
pc_file() {
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s\nVersion: %s\nLibs: -L${libdir} -l%s\nCflags: -I${includedir}\n' \
    "$1" "$2" "$2" "$3" "$4" >"$1/lib/pkgconfig/$2.pc"
}

# build_libraries PREFIX WORK: builds every library into PREFIX, sources and objects in WORK.
build_libraries() {
  local prefix=$1 work=$2 entry pkg dev v
  ensure_deb_src
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/share/licenses"
  # The compiler sees the system's WASI headers and libraries through this folder alone.
  mkdir -p "$prefix/sysroot/include" "$prefix/sysroot/lib"
  ln -s /usr/include/wasm32-wasi "$prefix/sysroot/include/wasm32-wasi"
  ln -s /usr/lib/wasm32-wasi "$prefix/sysroot/lib/wasm32-wasi"
  for entry in "${libraries[@]}"; do
    pkg=${entry%%:*}
    dev=${entry#*:}
    v=$(fetch_source "$pkg" "$(source_version "$dev")" "$work")
    echo "$pkg $v" >>"$work/versions"
    mkdir -p "$prefix/share/licenses/$pkg"
    cp "$work/src-$pkg/debian/copyright" "$prefix/share/licenses/$pkg/copyright"
  done
  local cflags=(--target=wasm32-wasi "--sysroot=$prefix/sysroot" -O2)

  echo "  zlib"
  (
    cd "$work/src-zlib"
    local objs=() f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite inflate infback inftrees inffast trees \
      uncompr zutil; do
      quietly "$work/zlib.log" "$cc" "${cflags[@]}" -DZ_HAVE_UNISTD_H -c "$f.c" -o "$f.o"
      objs+=("$f.o")
    done
    quietly "$work/zlib.log" "$ar" rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp zlib.h zconf.h "$prefix/include/"
    pc_file "$prefix" zlib "$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)" z
  )

  echo "  libdeflate"
  (
    cd "$work/src-libdeflate"
    local objs=() f o
    for f in lib/*.c lib/*/*.c; do
      o=${f//\//_}
      quietly "$work/libdeflate.log" "$cc" "${cflags[@]}" -I. -c "$f" -o "${o%.c}.o"
      objs+=("${o%.c}.o")
    done
    quietly "$work/libdeflate.log" "$ar" rcs "$prefix/lib/libdeflate.a" "${objs[@]}"
    cp libdeflate.h "$prefix/include/"
    pc_file "$prefix" libdeflate "$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]*"\(.*\)"/\1/p' libdeflate.h)" \
      deflate
  )

  echo "  pcre2"
  # No JIT: it writes machine code, which WebAssembly cannot run.
  cmake_lib "$work/src-pcre2" "$work/build-pcre2" "$prefix" -DBUILD_STATIC_LIBS=ON -DPCRE2_BUILD_PCRE2_8=ON \
    -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_SUPPORT_UNICODE=ON \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
  echo "  pugixml"
  cmake_lib "$work/src-pugixml" "$work/build-pugixml" "$prefix" -DPUGIXML_BUILD_TESTS=OFF \
    -DPUGIXML_NO_EXCEPTIONS=ON
  echo "  freetype"
  # The smooth rasteriser flattens quadratic curves by forward differences on 64-bit x86 and ARM, and by repeated
  # halving elsewhere, WebAssembly included; the two part at large sizes (a 56-pixel glyph already). The cards
  # follow the native tool's, so WebAssembly takes the forward differences too (its plain C form, the same
  # integer steps as the SSE2 one).
  local grays="$work/src-freetype/src/smooth/ftgrays.c"
  grep -q '^#if FT_SSE2                || \\$' "$grays" || { echo "ftgrays.c: the curve choice has moved" >&2; return 1; }
  sed -i 's/^#if FT_SSE2                || \\$/#if FT_SSE2 || defined( __wasm__ ) || \\/' "$grays"
  cmake_lib "$work/src-freetype" "$work/build-freetype" "$prefix" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The cache key: the wanted versions, the toolchain's versions and this recipe's revision.
recipe=2
key="recipe=$recipe"
for p in clang-19 wasi-libc libc++-19-dev-wasm32; do
  key+=" $p=$(dpkg-query -W -f='${Version}' "$p")"
done
for entry in "${libraries[@]}"; do
  key+=" ${entry%%:*}=$(source_version "${entry#*:}")"
done
prefix="$cache/wasm-$(echo "$key" | sha256sum | cut -c1-16)"
if [ -L "$prefix" ] || [ ! -f "$prefix/VERSIONS" ]; then
  echo "Building the WebAssembly libraries into $prefix"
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
echo "WebAssembly libraries: $prefix"
sed 's/^/  /' "$prefix/VERSIONS"

# ---------------------------------------------------------------------------------------------------------------
# The Linux tool renders the cards the web tests compare with.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTABLIRA_TESTS=ON >/dev/null
cmake --build build --parallel "$jobs" --target tablira

cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-wasi.cmake" -DTABLIRA_WASM_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web --parallel "$jobs" --target tablira_web web_setjmp_test
node web/build.mjs build-web/src/tablira.wasm "$prefix/share/licenses" build-web

# The tests' own packages (puppeteer-core, pointed at Debian's Chromium: nothing downloads a browser).
export PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROMIUM_DOWNLOAD=1
if [ ! -d web/tests/node_modules ] || [ web/tests/package-lock.json -nt web/tests/node_modules ]; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
fi

status=0
TABLIRA_NATIVE="$root/build/src/tablira" TABLIRA_WEB_BUILD="$root/build-web" CHROMIUM=/usr/bin/chromium \
  node --test --test-concurrency=1 web/tests/ || status=1

rm -f build-web/tablira-web-0.1.zip build-web/tablira-0.1.0.tgz
(cd build-web/page && zip -qr ../tablira-web-0.1.zip .) || status=1
(cd build-web && npm pack ./package --silent >/dev/null) || status=1
for f in build-web/tablira-web-0.1.zip build-web/tablira-0.1.0.tgz; do
  [ -f "$f" ] && echo "Package: $root/$f ($(du -k "$f" | cut -f1) KiB)"
done
exit $status
