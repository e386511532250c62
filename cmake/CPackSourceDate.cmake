# Included by cpack before it packs. Unless SOURCE_DATE_EPOCH is already set,
# it sets it to the time of the source tree's last commit, which cpack then
# gives every file and archive in the package: two packs of one commit are
# byte for byte the same, whenever and wherever they are made.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_NUMERANT_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT commit_time)
    message(WARNING "${CPACK_NUMERANT_SOURCE_DIR} is not a git checkout; "
                    "the package takes today's times and is not reproducible")
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
