# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#         -DNUMERANT_WINDOWS_PREFIXES="<toolkit prefix>;<fmt prefix>" ...
# scripts/package-windows.sh builds those prefixes and passes them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(numerant_mingw x86_64-w64-mingw32)
# The posix thread model: with the win32 one std::mutex does not exist.
set(CMAKE_C_COMPILER ${numerant_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${numerant_mingw}-g++-posix)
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
# The toolkit's headers name their own files in assertions: named from the
# prefix's folder name, not from where it is on this machine.
foreach(prefix IN LISTS NUMERANT_WINDOWS_PREFIXES)
  get_filename_component(prefix_name "${prefix}" NAME)
  string(APPEND CMAKE_CXX_FLAGS_INIT " -ffile-prefix-map=${prefix}=${prefix_name}")
endforeach()

# The C and C++ runtimes and the thread library linked in, so that the
# program needs nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests run under Wine; WINEPREFIX in the environment chooses the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
