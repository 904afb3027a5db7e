# Cross build for WebAssembly (wasm32-wasi) with Debian's clang-19, its WASI C library and libc++. scripts/web.sh
# passes TABLIRA_WASM_PREFIX, the folder that holds the libraries built for WebAssembly and, in sysroot/, the view of
# the system's WASI headers and libraries that the compiler is given: only that, never the build machine's
# /usr/include. Every package and pkg-config file is looked up in the prefix.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(TABLIRA_WASM ON)

set(TABLIRA_WASM_TRIPLE wasm32-wasi)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET ${TABLIRA_WASM_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${TABLIRA_WASM_TRIPLE})
set(CMAKE_AR llvm-ar-19 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-19 CACHE FILEPATH "")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)

# Kept in the cache so that reconfiguring (and try_compile projects) see the same prefix.
set(TABLIRA_WASM_PREFIX "" CACHE PATH "Folder holding the libraries built for WebAssembly")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TABLIRA_WASM_PREFIX)

# The sysroot is given as a flag rather than CMAKE_SYSROOT, which pkg-config would put in front of the prefix's
# paths as well. setjmp.h comes from the platform folder (the system library has none); C code is built with the
# compiler's own lowering of setjmp and longjmp onto WebAssembly exceptions, which that header's runtime serves.
set(tablira_wasm_flags "--sysroot=${TABLIRA_WASM_PREFIX}/sysroot -isystem ${CMAKE_CURRENT_LIST_DIR}/../src/platform/web_include")
set(CMAKE_C_FLAGS_INIT "${tablira_wasm_flags} -mllvm -wasm-enable-sjlj -fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "${tablira_wasm_flags} -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "--sysroot=${TABLIRA_WASM_PREFIX}/sysroot")

set(CMAKE_FIND_ROOT_PATH ${TABLIRA_WASM_PREFIX})
if(TABLIRA_WASM_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${TABLIRA_WASM_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
