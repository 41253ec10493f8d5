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

# unjam_tests(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp under DIR.
function(unjam_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock
                        unjam_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Every test file includes these; parsing them once per program saves a good part of the build.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
                            <functional> <memory> <string> <vector>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "UNJAM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
