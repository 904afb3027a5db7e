# Installing and packaging on Debian: `cmake --install` puts tablira, its manual page, the shell completions and
# the documents under the prefix; `cpack` in the build folder makes the Debian package from the same rules. The
# test, benchmark, fuzz and developer programs are never installed.
include(GNUInstallDirs)

install(TARGETS tablira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page, compressed as Debian ships manual pages.
set(tablira_man_gz ${CMAKE_BINARY_DIR}/man/tablira.1.gz)
add_custom_command(OUTPUT ${tablira_man_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/docs/tablira.1 ${tablira_man_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/tablira.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manpage ALL DEPENDS ${tablira_man_gz})
install(FILES ${tablira_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The completion scripts, their language names taken from the registry by docgen each time it is rebuilt.
set(tablira_completions ${CMAKE_BINARY_DIR}/completions)
set(tablira_completion_outputs)
foreach(entry "bash;tablira.bash.in;tablira" "zsh;_tablira.in;_tablira" "fish;tablira.fish.in;tablira.fish")
  list(GET entry 0 shell)
  list(GET entry 1 template)
  list(GET entry 2 script)
  add_custom_command(OUTPUT ${tablira_completions}/${script}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tablira_completions}
    COMMAND docgen completion ${shell} ${CMAKE_SOURCE_DIR}/completions/${template} ${tablira_completions}/${script}
    DEPENDS docgen ${CMAKE_SOURCE_DIR}/completions/${template}
    COMMENT "Generating the ${shell} completion"
    VERBATIM)
  list(APPEND tablira_completion_outputs ${tablira_completions}/${script})
endforeach()
add_custom_target(completions ALL DEPENDS ${tablira_completion_outputs})

# Where each shell looks: Debian's folders when the prefix is /usr (as in the package), the shells' site folders
# under any other prefix. zsh has no folder that serves both, so its place is chosen when installing.
install(FILES ${tablira_completions}/tablira DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr/?$\")
    set(tablira_zsh_dir \"${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions\")
  else()
    set(tablira_zsh_dir \"${CMAKE_INSTALL_DATADIR}/zsh/site-functions\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${tablira_zsh_dir}\" TYPE FILE
       FILES \"${tablira_completions}/_tablira\")")
install(FILES ${tablira_completions}/tablira.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# The documents: the Debian copyright file (with the fonts' licence written in), the licences as they are in the
# source, and the list of languages.
file(READ ${CMAKE_SOURCE_DIR}/fonts/LICENSE tablira_fonts_license)
string(REGEX REPLACE "\n+$" "" tablira_fonts_license "${tablira_fonts_license}")
string(REGEX REPLACE "\n\n" "\n.\n" tablira_fonts_license "${tablira_fonts_license}")
string(REGEX REPLACE "\n\n" "\n.\n" tablira_fonts_license "${tablira_fonts_license}")
string(REPLACE "\n" "\n " FONTS_LICENSE " ${tablira_fonts_license}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_SOURCE_DIR}/docs/languages.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/fonts/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME LICENSE.fonts)

# The Debian package: bash scripts/package.sh builds it, and scripts/test.sh installs and removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tablira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the tablira developers <devel@tablira.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")  # loads the bash completion
if(TABLIRA_STATIC)
  set(tablira_linking "\nIt is linked statically and needs no shared library.")
  set(tablira_enlazado "\nEstá enlazado estáticamente y no necesita bibliotecas compartidas.")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
else()
  set(tablira_linking "")
  set(tablira_enlazado "")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Debian's description: a summary line, then the long text in lines of under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "render source code snippets as PNG code cards
tablira turns a snippet of source code, given on the command line, in a file
or on standard input, into a PNG picture of a code card: a dark rounded window
on a gradient, with a title, line numbers and syntax colours for hundreds of
languages, in the DejaVu fonts it carries.${tablira_linking}

tablira convierte un fragmento de código fuente, dado en la línea de órdenes,
en un archivo o por la entrada estándar, en la imagen PNG de una tarjeta de
código: una ventana oscura de esquinas redondeadas sobre un degradado, con
título, números de línea y los colores de la sintaxis de cientos de lenguajes,
en las fuentes DejaVu que lleva dentro.${tablira_enlazado}")
include(CPack)
