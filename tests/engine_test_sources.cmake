# The engine's test sources, built into the Linux suite (tests/) and into the
# Windows build's tests that run under Wine (tests/windows/).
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
