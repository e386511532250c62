# Every test carries one label that says what it needs to run:
#   engine     nothing but the engine: runs anywhere, in parallel
#   gui        the display and the pointer: also takes the "display" lock, so
#              that `ctest -j` runs these one at a time
#   packaging  the staged install tree and the packaging tools, no display
#
# A GoogleTest program, one ctest test for each of its cases:
#   numerant_add_test(<name> LABEL <label> SOURCES <file>... [PROPERTIES <property> <value>...])
# A test made with add_test():
#   numerant_label_tests(<label> <test>...)
# A path of this machine, as the tests see it where they run:
#   numerant_test_path(<variable> <path>)
#
# Where the tests run under an emulator (CMAKE_CROSSCOMPILING_EMULATOR: the
# Windows build's, under Wine), the folder that registers them says how:
#   NUMERANT_TEST_PATH_PREFIX  comes before every path of this machine that a
#                              test is given (Wine sees it as drive Z:)
#   NUMERANT_TEST_PROPERTIES   properties that every test takes (the prefix
#                              that Wine runs in, as a fixture)
#   NUMERANT_TEST_SOURCES      sources that every GoogleTest program takes
#                              (what reports a crash at once)

function(numerant_label_properties label out)
  if(NOT label MATCHES "^(engine|gui|packaging)$")
    message(FATAL_ERROR "unknown test label '${label}': use engine, gui or packaging")
  endif()
  set(properties LABELS ${label})
  if(label STREQUAL "gui")
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

function(numerant_test_path variable path)
  set(${variable} "${NUMERANT_TEST_PATH_PREFIX}${path}" PARENT_SCOPE)
endfunction()

# The cases are listed when ctest runs (PRE_TEST), not at build time, so that
# building needs no display; listing needs none either. Under Wine the first
# listing waits for the prefix to be made, hence the long bound.
function(numerant_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES;PROPERTIES")
  add_executable(${name} ${arg_SOURCES} ${NUMERANT_TEST_SOURCES})
  target_link_libraries(${name} PRIVATE numerant_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  numerant_test_path(data ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE NUMERANT_TEST_DATA="${data}")
  numerant_label_properties("${arg_LABEL}" properties)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180
                       PROPERTIES ${properties} ${NUMERANT_TEST_PROPERTIES} ${arg_PROPERTIES})
endfunction()

function(numerant_label_tests label)
  numerant_label_properties(${label} properties)
  set_tests_properties(${ARGN} PROPERTIES ${properties} ${NUMERANT_TEST_PROPERTIES})
endfunction()
