# Compiler warnings and the optional sanitizer build, applied to every target of ours.
add_library(tablira_options INTERFACE)
target_compile_options(tablira_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion
                                                  -Wno-missing-field-initializers)
if(TABLIRA_SANITIZE)
  target_compile_options(tablira_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(tablira_options INTERFACE -fsanitize=address,undefined)
endif()
