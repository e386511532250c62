# Parts of the build that need more than the program does: the tests, their
# X11 tools, the packaging checks, the benchmarks. Each part's option is AUTO,
# ON or OFF. AUTO builds the part where what it needs is installed and says
# which part it left out; ON requires the part, so a missing tool fails the
# configure (scripts/test.sh sets every part ON, so that CI never skips one
# silently); OFF leaves it out without looking.
#
#   numerant_optional_part(NUMERANT_X "What the part is")
#   if(NUMERANT_X)                     # AUTO or ON: look for what it needs
#     find_package(Foo QUIET)
#     find_program(NUMERANT_BAR bar)
#     numerant_settle_part(NUMERANT_X Foo_FOUND NUMERANT_BAR)
#   endif()
#   if(NUMERANT_X)                     # now plainly ON or OFF
#     ...
#   endif()

macro(numerant_optional_part option description)
  if(PROJECT_IS_TOP_LEVEL)
    set(${option} AUTO CACHE STRING "${description}: AUTO (where its tools are installed), ON or OFF")
  else()
    set(${option} OFF CACHE STRING "${description}: AUTO (where its tools are installed), ON or OFF")
  endif()
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
endmacro()

# Turns the part ON or OFF in the caller's scope from the variables that say
# whether each thing it needs was found; stops the configure if the part was
# asked for and something is missing.
function(numerant_settle_part option)
  set(missing "")
  foreach(found IN LISTS ARGN)
    if(NOT ${found})
      list(APPEND missing ${found})
    endif()
  endforeach()
  if(missing STREQUAL "")
    set(${option} ON PARENT_SCOPE)
  elseif(${option} STREQUAL "AUTO")
    list(JOIN missing ", " missing)
    message(STATUS "${option} is off: not found: ${missing}")
    set(${option} OFF PARENT_SCOPE)
  else()
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${option} is ${${option}} but these were not found: ${missing}. "
                        "Install them (scripts/lib/install-deps.sh) or configure with -D${option}=OFF.")
  endif()
endfunction()
