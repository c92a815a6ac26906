# Warnings are errors on our own code; system headers are included as SYSTEM.
# g++ 12 reports -Wrestrict inside std::string at -O3 where there is no overlap (a known false
# positive of that compiler), so that one check is not an error there.
function(pg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# pg_library(NAME SOURCES... DEPS ...): one engine/game module as a static library.
function(pg_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  pg_warnings(${name})
endfunction()

# pg_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with CTest.
function(pg_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  pg_warnings(${name})
  # Every test (and the discovery run) starts through `env` with the source folder and the headless
  # drivers set: a list-valued ENVIRONMENT property would lose all but its first entry on the way
  # through gtest_discover_tests.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;PG_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  # Test names start with the target's name, so `ctest -R <target prefix>` selects a module's tests.
  # LABELS long: the test plays whole scenes or the shipped binary for many seconds. CI's sanitizer
  # pass leaves these to the release pass and plays its own soak slice under the sanitizers instead.
  if(ARG_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}." PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}.")
  endif()
endfunction()

# pg_bench(NAME SOURCES... DEPS ...): a Google Benchmark executable (never part of ctest).
function(pg_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  pg_warnings(${name})
  # `make bench` runs every benchmark in this list (bench/benchmarks.txt in the build folder).
  set_property(GLOBAL APPEND PROPERTY PG_BENCHMARKS ${name})
endfunction()
