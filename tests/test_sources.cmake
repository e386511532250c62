# The sources of the test programs that both ports build, the Linux suite
# (tests/) and the Windows build's tests under Wine (tests/windows/): listed
# here once, so that a test added for one port runs on the other too. Each
# port adds only what is its own (its system's input, its toolkit's checks).
set(numerant_quiz_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/random_source_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entropy_seed_sequence_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/question_generator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conversion_categories_test.cpp
)
set(numerant_engine_checks_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/engine_checks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/engine_checks.cpp
)

# The window tests, each program with its own main that starts the toolkit.
set(numerant_window_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/window_test.cpp
)
set(numerant_keyboard_flow_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/keyboard_flow_test.cpp
)
set(numerant_random_run_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/gui/gui_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/random_run_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/expected_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/state_table_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui/typed_keys_test.cpp
)

# The Windows resource script's checks: compiled on Linux, read back from
# the shipped executable on Windows.
set(numerant_windows_resources_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/packaging/windows_resources_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packaging/resource_file.cpp
)
