# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#         -DNUMERANT_WINDOWS_PREFIXES="<toolkit prefix>;<fmt prefix>" ...
# scripts/package-windows.sh builds those prefixes and passes them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The compilers' names, and why these, are shared with the toolkit's build.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.compilers numerant_mingw_lines
     REGEX "^mingw_[a-z]+=")
foreach(line IN LISTS numerant_mingw_lines)
  string(REGEX REPLACE "^([a-z_]+)=(.*)$" "numerant_\\1;\\2" pair "${line}")
  set(${pair})
endforeach()
set(numerant_mingw ${numerant_mingw_host})
set(CMAKE_C_COMPILER ${numerant_mingw_cc})
set(CMAKE_CXX_COMPILER ${numerant_mingw_cxx})
set(CMAKE_RC_COMPILER ${numerant_mingw}-windres)

# The folders holding the Windows builds of the libraries; the host's own
# headers and libraries must never be found instead.
set(NUMERANT_WINDOWS_PREFIXES "" CACHE STRING "Folders of the libraries built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMERANT_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${numerant_mingw} ${NUMERANT_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library linked in, so that the
# program needs nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests run under Wine; WINEPREFIX in the environment chooses the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
