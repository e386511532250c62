# Installs the program where a Linux desktop finds it and packs the same
# tree as a Debian package whose dependencies come from the binary itself.
include(GNUInstallDirs)

install(TARGETS numerant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry, AppStream metadata and hicolor icons mean something only
# to freedesktop.org desktops; resources/share/ already has their layout.
if(UNIX AND NOT APPLE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/share/ DESTINATION ${CMAKE_INSTALL_DATADIR})
  include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerant)
# Debian's synopsis is a noun phrase without a leading article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill in converting whole numbers between bases 2 to 36")
set(CPACK_PACKAGE_DESCRIPTION [[
Numerant shows a number from 1 to 255 written in one base, for instance
"FF (base 16 -> base 10)", and asks for the same number written in another.
A check list of 21 categories chooses which conversions come up. It is for
students and anyone who wants binary, octal and hexadecimal at their
fingertips.]])
# Hands the values above to CPack as they are, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NUMERANT_PUBLISHER} <dev@numerant.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries the binary links and names the Debian
# packages that hold them, so the list cannot drift from the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# GTK's theme draws the check marks from SVG images. GTK only recommends the
# loader and falls back without it, warning at every start; so does this.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS librsvg2-common)
# cpack names the machine's own architecture unless told otherwise; a cross
# build (cmake/debian-cross.cmake) is for the architecture it names.
if(NUMERANT_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${NUMERANT_DEBIAN_ARCH})
endif()
# Read by cpack when it packs: dates the package at the last commit, and
# looks for the libraries of the package's architecture.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackEnvironment.cmake)
set(CPACK_NUMERANT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
