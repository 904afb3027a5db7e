# The ZIP a Windows user downloads: tablira.exe and the licences of everything linked into it (the fonts, the
# libraries from the prefix of scripts/windows.sh, MinGW-w64's run-time and GCC's run-time library). Made with
# `cpack -G ZIP` in the Windows build tree.
install(TARGETS tablira RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/fonts/LICENSE DESTINATION licenses RENAME DejaVu-fonts.txt)
foreach(lib pcre2 freetype libdeflate pugixml zlib)
  install(FILES ${TABLIRA_MINGW_PREFIX}/share/licenses/${lib}/copyright DESTINATION licenses RENAME ${lib}.txt)
endforeach()
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME mingw-w64-runtime.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses RENAME gcc-runtime.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tablira)
set(CPACK_PACKAGE_FILE_NAME "tablira-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
