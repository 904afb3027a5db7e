# Compiles files into the program as constant byte arrays: one assembler file with .incbin per set, so a megabyte
# font costs nothing at configure time and needs no extra tool. The table itself is assembled too, so it is plain
# constant data, ready before any static initialiser runs. ELF (Linux) and COFF (Windows) differ only in section
# names; the symbol names are the same, since 64-bit MinGW uses the Itanium C++ names without a leading underscore.
# WebAssembly objects have no such assembler form: there the set is a C++ file whose arrays are filled by #embed,
# which the compiler reads as directly as .incbin.
#
# tablira_embed(TARGET target SYMBOL name FILES f1 f2 ... [BASE dir])
# defines, for C++ (declare them in namespace tablira):
#   extern const EmbeddedFile name[];      // {path relative to BASE (or the file name), data, size}, in order,
#                                          // then {nullptr, nullptr, 0}
#   extern const std::size_t nameCount;
function(tablira_embed)
  cmake_parse_arguments(E "" "TARGET;SYMBOL;BASE" "FILES" ${ARGN})
  if(TABLIRA_WASM)
    tablira_embed_cpp()
    return()
  endif()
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
  # The rows above are three 8-byte words: the C++ side must read them so.
  set(check "${CMAKE_CURRENT_BINARY_DIR}/${E_SYMBOL}_layout.cpp")
  file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"base/embedded.h\"
static_assert(sizeof(tablira::EmbeddedFile) == 24 && sizeof(void*) == 8, \"layout of the assembled table\");
")
  target_sources(${E_TARGET} PRIVATE "${check}")
  # Source properties are per directory: set it where the target lives, so editing a file reassembles the table.
  set_source_files_properties("${asm}" TARGET_DIRECTORY ${E_TARGET} PROPERTIES OBJECT_DEPENDS "${E_FILES}")
  target_sources(${E_TARGET} PRIVATE "${asm}")
endfunction()

# The C++ form of one set, for tablira_embed's caller (its variables are in scope): one array per file filled by
# #embed (with a zero byte after it, so an empty file is an array too), then the table.
macro(tablira_embed_cpp)
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${E_SYMBOL}.cpp")
  set(arrays "")
  set(rows "")
  set(i 0)
  foreach(f IN LISTS E_FILES)
    get_filename_component(abs "${f}" ABSOLUTE)
    if(E_BASE)
      file(RELATIVE_PATH rel "${E_BASE}" "${abs}")
    else()
      get_filename_component(rel "${abs}" NAME)
    endif()
    string(APPEND arrays "alignas(16) constexpr unsigned char data${i}[] = {\n#embed \"${abs}\" suffix(, )\n0};\n")
    string(APPEND rows "    {\"${rel}\", data${i}, sizeof data${i} - 1},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  file(CONFIGURE OUTPUT "${cpp}" CONTENT "#include \"base/embedded.h\"

namespace tablira {
namespace {
${arrays}}  // namespace

extern const EmbeddedFile ${E_SYMBOL}[] = {
${rows}    {nullptr, nullptr, 0},
};
extern const std::size_t ${E_SYMBOL}Count = ${i};

}  // namespace tablira
")
  set_source_files_properties("${cpp}" TARGET_DIRECTORY ${E_TARGET} PROPERTIES OBJECT_DEPENDS "${E_FILES}"
    COMPILE_OPTIONS "-Wno-c23-extensions")
  target_sources(${E_TARGET} PRIVATE "${cpp}")
endmacro()
