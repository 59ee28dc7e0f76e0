# Helpers that make one static library per module from the sources in its folder, with warnings on,
# so that adding a file needs no edit here and link dependencies only point downwards.

set(SNAKE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# CI turns warnings into errors on our own code, so none creeps back in; third-party code is not built
# with these flags.
option(SNAKE_WERROR "Treat compiler warnings in the project's own code as errors" OFF)
if(SNAKE_WERROR)
  list(APPEND SNAKE_WARNINGS -Werror)
endif()
# GCC 12 at -O3 reports overlapping copies inside std::string's own concatenation (a false positive of
# that release: https://gcc.gnu.org/bugzilla/show_bug.cgi?id=105329); only release builds inline that deep.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SNAKE_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# snake_module(<target> <folder> [DEPS <targets...>])
# Globs <folder>/*.cpp recursively; headers are included from the repository root
# ("runtime/engine/math/Vector2.h"). A folder with no sources yet gives an interface library.
function(snake_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${SNAKE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# snake_test_binary(<target> <folder> [DEPS <targets...>])
# One GoogleTest binary for the tests of a layer; each test case becomes a ctest entry.
function(snake_test_binary target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${SNAKE_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SNAKE_ASSETS=${SNAKE_ASSET_DIR};SNAKE_TEST_BIN_DIR=${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
