# Compiles files into the program as constant byte arrays: one assembler file with .incbin per set, so a megabyte
# font costs nothing at configure time and needs no extra tool. The table itself is assembled too, so it is plain
# constant data, ready before any static initialiser runs. ELF (Linux) and COFF (Windows) differ only in section
# names; the symbol names are the same, since 64-bit MinGW uses the Itanium C++ names without a leading underscore.
#
# tablira_embed(TARGET target SYMBOL name FILES f1 f2 ... [BASE dir])
# defines, for C++ (declare them in namespace tablira):
#   extern const EmbeddedFile name[];      // {path relative to BASE (or the file name), data, size}, in order,
#                                          // then {nullptr, nullptr, 0}
#   extern const std::size_t nameCount;
function(tablira_embed)
  cmake_parse_arguments(E "" "TARGET;SYMBOL;BASE" "FILES" ${ARGN})
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${E_SYMBOL}.S")
  # Itanium C++ names of tablira::<SYMBOL> and tablira::<SYMBOL>Count.
  string(LENGTH "${E_SYMBOL}" len)
  set(table "_ZN7tablira${len}${E_SYMBOL}E")
  math(EXPR countLen "${len} + 5")
  set(count "_ZN7tablira${countLen}${E_SYMBOL}CountE")
  if(WIN32)
    set(constSection "\t.section .rdata,\"dr\"\n")
    set(tableSection "${constSection}")  # the loader applies base relocations to .rdata as well
  else()
    set(constSection "\t.section .rodata\n")
    # The table holds addresses, so it lives in .data.rel.ro: read-only once relocated, no text relocations.
    set(tableSection "\t.section .data.rel.ro,\"aw\"\n")
  endif()
  set(data "${constSection}")
  set(strings "")
  set(rows "")
  set(i 0)
  foreach(f IN LISTS E_FILES)
    get_filename_component(abs "${f}" ABSOLUTE)
    if(E_BASE)
      file(RELATIVE_PATH rel "${E_BASE}" "${abs}")
    else()
      get_filename_component(rel "${abs}" NAME)
    endif()
    set(sym "${E_SYMBOL}_${i}")
    string(APPEND data "\t.balign 16\n${sym}:\n\t.incbin \"${abs}\"\n${sym}_end:\n")
    string(APPEND strings "${sym}_path:\n\t.asciz \"${rel}\"\n")
    string(APPEND rows "\t.quad ${sym}_path, ${sym}, ${sym}_end - ${sym}\n")
    math(EXPR i "${i} + 1")
  endforeach()
  set(text "${data}${strings}")
  string(APPEND text "${tableSection}\t.balign 8\n\t.globl ${table}\n${table}:\n${rows}\t.quad 0, 0, 0\n")
  string(APPEND text "\t.globl ${count}\n${count}:\n\t.quad ${i}\n")
  if(NOT WIN32)
    string(APPEND text "\t.section .note.GNU-stack,\"\",@progbits\n")
  endif()
  file(CONFIGURE OUTPUT "${asm}" CONTENT "${text}" @ONLY)
  # Source properties are per directory: set it where the target lives, so editing a file reassembles the table.
  set_source_files_properties("${asm}" TARGET_DIRECTORY ${E_TARGET} PROPERTIES OBJECT_DEPENDS "${E_FILES}")
  target_sources(${E_TARGET} PRIVATE "${asm}")
endfunction()
