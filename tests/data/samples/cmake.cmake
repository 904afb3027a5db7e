#[=======================================================================[.rst:
calc
----
Builds the calculator library and its command-line front end.
#]=======================================================================]

cmake_minimum_required(VERSION 3.20)
project(calc VERSION 1.4.0 LANGUAGES CXX DESCRIPTION "A small calculator")

#[[ Options and defaults.
    Everything below can be overridden on the command line. ]]
option(CALC_BUILD_TESTS "Build the unit tests" ON)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

include(FetchContent)
FetchContent_Declare(fmt
  GIT_REPOSITORY https://github.com/fmtlib/fmt.git
  GIT_TAG        10.2.1)
FetchContent_MakeAvailable(fmt)

file(GLOB_RECURSE CALC_SOURCES CONFIGURE_DEPENDS src/*.cpp)
add_library(calc_core STATIC ${CALC_SOURCES})
target_include_directories(calc_core PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:include>)
target_compile_options(calc_core PRIVATE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra>
  $<$<CONFIG:Debug>:-O0>)
target_link_libraries(calc_core PUBLIC fmt::fmt)

add_executable(calc src/main.cpp)
target_link_libraries(calc PRIVATE calc_core)
set_target_properties(calc PROPERTIES OUTPUT_NAME "calc-${PROJECT_VERSION}")

function(calc_add_test name)
  add_executable(${name} tests/${name}.cpp)
  target_link_libraries(${name} PRIVATE calc_core)
  add_test(NAME ${name} COMMAND ${name} --verbose)
endfunction()

if(CALC_BUILD_TESTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  enable_testing()
  foreach(test_name IN ITEMS parser evaluator)
    calc_add_test(${test_name})
  endforeach()
endif()

configure_file(config.h.in "${CMAKE_BINARY_DIR}/config.h" @ONLY)
install(TARGETS calc RUNTIME DESTINATION bin)
message(STATUS "calc ${PROJECT_VERSION}: tests=${CALC_BUILD_TESTS}, home=$ENV{HOME}")
