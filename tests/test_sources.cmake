# The test programs that both ports build, the Linux suite (tests/) and the
# Windows build's tests under Wine (tests/windows/): their sources and their
# registration, written here once, so that a test added for one port runs on
# the other too. Each port adds only what is its own (its system's input, its
# toolkit's checks, where the resources that it checks come from):
#   numerant_add_engine_tests()
#   numerant_add_window_test(<window_tests|keyboard_flow_tests|random_run_tests> [<source>...])
#   numerant_add_windows_resources_test(<compiled resources> [PROPERTIES <property> <value>...])

# The window tests, each program with its own main that starts the toolkit.
set(numerant_window_tests_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/window_test.cpp
)
set(numerant_keyboard_flow_tests_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/keyboard_flow_test.cpp
)
set(numerant_random_run_tests_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_run_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/expected_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/state_table_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/typed_keys_test.cpp
)

# The engine's tests, and the fuzz target's checks over fixed inputs, which
# run in every build; the fuzz target itself is built only when asked for
# (NUMERANT_FUZZ, scripts/fuzz.sh).
function(numerant_add_engine_tests)
  set(tests ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  numerant_add_test(quiz_tests LABEL engine SOURCES
    ${tests}/random_source_test.cpp
    ${tests}/entropy_seed_sequence_test.cpp
    ${tests}/question_generator_test.cpp
    ${tests}/conversion_categories_test.cpp)
  target_link_libraries(quiz_tests PRIVATE numerant::quiz fmt::fmt GTest::gtest_main)
  numerant_add_test(engine_checks_tests LABEL engine SOURCES
    ${tests}/fuzz/engine_checks_test.cpp
    ${tests}/fuzz/engine_checks.cpp)
  target_link_libraries(engine_checks_tests PRIVATE numerant::quiz GTest::gtest_main)
endfunction()

# The real window, driven with real input; they share one display and the
# pointer, so they run one at a time (the gui label). On Windows with the
# program's resources: its icons, and the manifest that chooses the common
# controls it shows.
function(numerant_add_window_test name)
  if(NOT DEFINED numerant_${name}_sources)
    message(FATAL_ERROR "no window test program '${name}'")
  endif()
  numerant_add_test(${name} LABEL gui SOURCES ${numerant_${name}_sources} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gui)
  target_link_libraries(${name} PRIVATE numerant::ui numerant_icon_sizes GTest::gtest)
  if(WIN32)
    numerant_add_windows_resources(${name})
  endif()
endfunction()

# The Windows resource script's checks: on resources compiled on Linux, or
# read back from the shipped executable on Windows.
function(numerant_add_windows_resources_test resources)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
  set(tests ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  numerant_add_test(windows_resources_tests LABEL packaging SOURCES
    ${tests}/packaging/windows_resources_test.cpp
    ${tests}/packaging/resource_file.cpp
    PROPERTIES ${arg_PROPERTIES})
  numerant_test_path(resources_file ${resources})
  numerant_test_path(icon_file ${PROJECT_SOURCE_DIR}/resources/windows/numerant.ico)
  numerant_test_path(manifest_file ${NUMERANT_MANIFEST_FILE})
  target_compile_definitions(windows_resources_tests PRIVATE
    NUMERANT_RES_FILE="${resources_file}"
    NUMERANT_ICO_FILE="${icon_file}"
    NUMERANT_MANIFEST_FILE="${manifest_file}"
    NUMERANT_PROJECT_VERSION="${PROJECT_VERSION}")
  target_link_libraries(windows_resources_tests PRIVATE numerant_icon_sizes GTest::gtest_main)
endfunction()
