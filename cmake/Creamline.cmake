# Standard and third-party headers that most files include, precompiled once for the libraries
# and once for the tests when CREAMLINE_PCH is on. Our own headers stay out, so a missing
# include of ours still fails to compile.
set(CREAMLINE_PCH_HEADERS
  <algorithm> <atomic> <chrono> <cmath> <cstddef> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <string> <string_view> <type_traits> <typeindex> <unordered_map> <utility> <vector>
  <fmt/format.h>)
set(CREAMLINE_TEST_PCH_HEADERS ${CREAMLINE_PCH_HEADERS} <thread> <gtest/gtest.h> <gmock/gmock.h>)

# creamline_precompile(<target> LIBRARY|TEST)
# Gives the target the precompiled headers of its kind. The first target of a kind builds them;
# the others reuse that build (their compile flags are the same).
function(creamline_precompile target kind)
  if(NOT CREAMLINE_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY creamline_pch_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    if(kind STREQUAL "TEST")
      target_precompile_headers(${target} PRIVATE ${CREAMLINE_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${target} PRIVATE ${CREAMLINE_PCH_HEADERS})
    endif()
    set_property(GLOBAL PROPERTY creamline_pch_${kind} ${target})
  endif()
endfunction()

# creamline_library(<target> FOLDERS <folder>... [LINKS <dep>...])
# One static library from every .cpp below the folders (an interface while they hold none yet).
#
# A type registers itself from its own source file at start-up, and some types are only ever
# looked up by name, so no other object refers to their file. Programs therefore take the whole
# archive: <target> is an interface that links <target>_objects with the WHOLE_ARCHIVE feature.
function(creamline_library target)
  cmake_parse_arguments(arg "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  if(NOT CREAMLINE_AD_SIMULATOR)
    list(FILTER sources EXCLUDE REGEX "/ad_simulator/")
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
  if(sources)
    add_library(${target}_objects STATIC ${sources})
    target_include_directories(${target}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target}_objects PUBLIC ${arg_LINKS})
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_objects>")
    list(LENGTH sources count)
    if(count GREATER 2)
      creamline_precompile(${target}_objects LIBRARY)
    endif()
  else()
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
  if(CREAMLINE_CHEATS)
    target_compile_definitions(${target} INTERFACE CREAMLINE_CHEATS=1)
    if(sources)
      target_compile_definitions(${target}_objects PUBLIC CREAMLINE_CHEATS=1)
    endif()
  endif()
  creamline_mark_ad_simulator_sources("${sources}")
endfunction()

# creamline_mark_ad_simulator_sources(<sources>)
# With CREAMLINE_AD_SIMULATOR, the source files that test the macro are compiled with it; every
# other file keeps the command line of the build without the simulator, so the two builds share
# their compiled objects. Only .cpp files may test it.
function(creamline_mark_ad_simulator_sources sources)
  if(NOT CREAMLINE_AD_SIMULATOR)
    return()
  endif()
  foreach(src IN LISTS sources)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src}")
    file(READ "${src}" text)
    if(text MATCHES "CREAMLINE_AD_SIMULATOR")
      set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS CREAMLINE_AD_SIMULATOR=1)
    endif()
  endforeach()
endfunction()

# Test files that use threads (directly, or through the pool, tasks, main-thread hops or the
# scheduler's dispatcher) are found by this pattern. Their suites run under the CTest label
# "threads", and a thread-sanitizer build compiles only them (and the test folders' files that
# hold no tests, such as shared test types).
set(CREAMLINE_THREAD_PATTERN
  "std::j?thread|std::async|std::latch|std::barrier|ThreadPool|MainThread|TaskCompletionSource|System::Task|[^A-Za-z]Task<|WhenAll|Dispatcher")
set(CREAMLINE_SUITE_PATTERN "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z0-9_]+")

# creamline_test_layer(<name> FOLDERS <folder below tests/>... LINKS <dep>...)
# One test program per layer. CTest runs it as two tests: <name>.threads, the suites of its
# thread test files (label "threads"), and <name>, every other suite. Every program with thread
# tests is a dependency of the target thread_tests.
function(creamline_test_layer name)
  cmake_parse_arguments(arg "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT CREAMLINE_AD_SIMULATOR)
    list(FILTER sources EXCLUDE REGEX "/ad_simulator/")
  endif()
  # The files' text decides their grouping, so an edit of one configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  set(helper_sources)
  set(thread_sources)
  set(other_sources)
  set(thread_suites)
  foreach(src IN LISTS sources)
    file(READ "${src}" text)
    string(REGEX MATCHALL "${CREAMLINE_SUITE_PATTERN}" found "${text}")
    if(NOT found)
      list(APPEND helper_sources "${src}")
    elseif(text MATCHES "${CREAMLINE_THREAD_PATTERN}")
      list(APPEND thread_sources "${src}")
      foreach(match IN LISTS found)
        string(REGEX REPLACE "^.*\\([ \t\r\n]*" "" suite "${match}")
        list(APPEND thread_suites "${suite}")
      endforeach()
    else()
      list(APPEND other_sources "${src}")
    endif()
  endforeach()
  if(CREAMLINE_SANITIZE STREQUAL "thread")
    set(other_sources)
  endif()
  if(NOT thread_sources AND NOT other_sources)
    return()
  endif()

  add_executable(${name} ${helper_sources} ${thread_sources} ${other_sources})
  creamline_mark_ad_simulator_sources("${helper_sources};${thread_sources};${other_sources}")
  target_link_libraries(${name} PRIVATE ${arg_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE CREAMLINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  creamline_precompile(${name} TEST)

  # Whole suites: plain, parameterized (Prefix/Suite.Test/N) and typed (Suite/N.Test).
  list(REMOVE_DUPLICATES thread_suites)
  set(patterns)
  foreach(suite IN LISTS thread_suites)
    list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*")
  endforeach()
  list(JOIN patterns ":" thread_filter)
  set(properties ENVIRONMENT "CREAMLINE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" TIMEOUT 900)
  if(thread_sources)
    add_test(NAME ${name}.threads COMMAND ${name} "--gtest_filter=${thread_filter}")
    set_tests_properties(${name}.threads PROPERTIES ${properties} LABELS threads)
    add_dependencies(thread_tests ${name})
  endif()
  if(other_sources)
    if(thread_filter)
      add_test(NAME ${name} COMMAND ${name} "--gtest_filter=-${thread_filter}")
    else()
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ${properties})
  endif()
endfunction()

# creamline_libraries_for(<out> <source file>)
# The libraries whose folders the file includes from, for a program made of that one file.
function(creamline_libraries_for out file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  set(libraries)
  foreach(pair
      "app/=creamline_app_lib" "game/=creamline_game" "services/=creamline_game"
      "framework/periphery/=creamline_framework_periphery" "framework/sound/=creamline_framework_sound"
      "framework/core/=creamline_framework_core" "kits/=creamline_kits" "engine/=creamline_engine"
      "runtime/=creamline_runtime")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 folder)
    list(GET pair 1 library)
    if(text MATCHES "#include \"${folder}")
      list(APPEND libraries ${library})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
