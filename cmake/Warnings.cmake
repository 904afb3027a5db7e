# Compiler warnings and the optional sanitizer build, applied to every target of ours.
add_library(tablira_options INTERFACE)
target_compile_options(tablira_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion
                                                  -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation at -O2 as an overlapping memcpy (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tablira_options INTERFACE -Wno-restrict)
endif()
if(TABLIRA_SANITIZE)
  target_compile_options(tablira_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(tablira_options INTERFACE -fsanitize=address,undefined)
endif()
