# Shared compile settings and one-line declarations for the project's libraries and tests.

add_library(unjam_warnings INTERFACE)
target_compile_options(unjam_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                       -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
                       -Wimplicit-fallthrough)
if(UNJAM_SANITIZE)
  target_compile_options(unjam_warnings INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(unjam_warnings INTERFACE -fsanitize=address,undefined)
endif()

function(unjam_library name)
  if(NOT UNJAM_SOURCES)  # header-only so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${UNJAM_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE unjam_warnings)
endfunction()

# unjam_module(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
function(unjam_module name dir)
  file(GLOB_RECURSE UNJAM_SOURCES CONFIGURE_DEPENDS ${dir}/*.cpp)
  unjam_library(${name} ${ARGN})
endfunction()

# unjam_module_flat(NAME DIR [DEPS ...]): the same for the .cpp files directly in DIR, leaving
# its subfolders to libraries of their own.
function(unjam_module_flat name dir)
  file(GLOB UNJAM_SOURCES CONFIGURE_DEPENDS ${dir}/*.cpp)
  unjam_library(${name} ${ARGN})
endfunction()

# One precompiled header for the whole suite: the headers every test file includes, parsed once
# instead of once per program (each copy is over 100 MB). GCC only takes a precompiled header
# built with the same macros, so every test program compiles with the union of the flags the
# suite's libraries bring.
function(unjam_test_pch)
  add_library(unjam_test_flags INTERFACE)
  foreach(dep PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER PkgConfig::EGL
          PkgConfig::GLESV2 PkgConfig::HTTPLIB)
    target_compile_options(unjam_test_flags INTERFACE
                           $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  set(host ${CMAKE_CURRENT_BINARY_DIR}/unjam_test_pch.cpp)
  file(WRITE ${host} "// Builds the suite's shared precompiled header.\n")
  add_library(unjam_test_pch STATIC ${host})
  target_link_libraries(unjam_test_pch PRIVATE GTest::gtest GTest::gmock
                        nlohmann_json::nlohmann_json unjam_test_flags unjam_warnings)
  target_precompile_headers(unjam_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                            <nlohmann/json.hpp> <functional> <memory> <string> <vector>)
endfunction()

# unjam_tests(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp under DIR.
function(unjam_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock
                        unjam_test_flags unjam_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name} REUSE_FROM unjam_test_pch)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "UNJAM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
