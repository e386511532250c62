# Cross-builds for Linux on another Debian architecture with Debian's cross
# compilers, against that architecture's libraries installed beside the
# machine's own (multiarch), and runs the tests under qemu-user:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake -DNUMERANT_DEBIAN_ARCH=arm64 ...
# scripts/lib/cross/install-deps.sh installs what this needs for arm64 and armhf.
set(NUMERANT_DEBIAN_ARCH "" CACHE STRING "The Debian architecture to build for (arm64, armhf, ...)")
if(NOT NUMERANT_DEBIAN_ARCH)
  message(FATAL_ERROR "cmake/debian-cross.cmake needs -DNUMERANT_DEBIAN_ARCH=<Debian architecture>")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMERANT_DEBIAN_ARCH)

# dpkg knows each architecture's GNU names, so no table of them is kept
# here. Asked as the target's names (-A), which are the same, because asked
# as the host's it warns that the machine's own C compiler is another's.
foreach(name GNU_TYPE GNU_CPU MULTIARCH)
  execute_process(COMMAND dpkg-architecture -A ${NUMERANT_DEBIAN_ARCH} -qDEB_TARGET_${name}
                  OUTPUT_VARIABLE numerant_${name} OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${numerant_GNU_CPU})
set(CMAKE_C_COMPILER ${numerant_GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${numerant_GNU_TYPE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${numerant_MULTIARCH})

# The architecture's own pkg-config files and wx-config, never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${numerant_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
set(wxWidgets_CONFIG_EXECUTABLE /usr/lib/${numerant_MULTIARCH}/wx/config/gtk3-unicode-3.2
    CACHE FILEPATH "The toolkit's wx-config for ${NUMERANT_DEBIAN_ARCH}")

# The programs run under the user-mode emulator, which takes the dynamic
# loader and libraries of that architecture from their multiarch places.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${numerant_GNU_CPU} -L /)
