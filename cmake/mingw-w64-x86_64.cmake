# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix threading flavour, which std::thread and
# std::mutex need), tests run under Wine. scripts/windows.sh passes TABLIRA_MINGW_PREFIX, the folder that holds the
# libraries built for Windows; every package and pkg-config file is looked up there, never on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TABLIRA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TABLIRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABLIRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_ASM_COMPILER ${TABLIRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_RC_COMPILER ${TABLIRA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TABLIRA_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TABLIRA_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Kept in the cache so that reconfiguring (and try_compile projects) see the same prefix.
set(TABLIRA_MINGW_PREFIX "" CACHE PATH "Folder holding the libraries built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TABLIRA_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${TABLIRA_MINGW_TRIPLET})
if(TABLIRA_MINGW_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${TABLIRA_MINGW_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} "${TABLIRA_MINGW_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under Wine; its own chatter on standard error is silenced so that tests see only the
# program's.
find_program(TABLIRA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TABLIRA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all ${TABLIRA_WINE})
endif()
