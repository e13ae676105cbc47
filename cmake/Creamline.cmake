# creamline_library(<target> <folder> <deps...>)
# One static library per source folder; every .cpp below the folder is part of it.
#
# A type registers itself from its own source file at start-up, and some types are only ever
# looked up by name, so no other object refers to their file. Programs therefore take the whole
# archive: <target> is an interface that links <target>_objects with the WHOLE_ARCHIVE feature.
function(creamline_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
  if(sources)
    add_library(${target}_objects STATIC ${sources})
    target_include_directories(${target}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target}_objects PUBLIC ${ARGN})
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_objects>")
  else()
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
  if(CREAMLINE_CHEATS)
    target_compile_definitions(${target} INTERFACE CREAMLINE_CHEATS=1)
    if(sources)
      target_compile_definitions(${target}_objects PUBLIC CREAMLINE_CHEATS=1)
    endif()
  endif()
endfunction()

# creamline_test_layer(<name> <folder> <deps...>)
# One test executable per layer, every test registered with CTest.
function(creamline_test_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE creamline_test_support ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE CREAMLINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "CREAMLINE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" TIMEOUT 120)
endfunction()
