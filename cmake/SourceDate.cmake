# The time that dates what a build ships, so that two builds of one commit
# give the same bytes: SOURCE_DATE_EPOCH when a packager set it, or else the
# time of the source tree's last commit; empty, with a warning, outside a git
# checkout.
function(numerant_source_date_epoch variable source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${variable} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT commit_time)
    message(WARNING "${source_dir} is not a git checkout; "
                    "the package takes today's times and is not reproducible")
    set(commit_time "")
  endif()
  set(${variable} "${commit_time}" PARENT_SCOPE)
endfunction()
