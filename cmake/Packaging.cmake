# Installs the program where a Linux desktop finds it. Debian's packaging
# (debian/) installs this tree with debhelper, which compresses the manual
# page and adds the changelog and copyright files itself.
include(GNUInstallDirs)

# The manual page, which the Windows packages also carry as their users' text.
set(NUMERANT_MAN_PAGE ${PROJECT_SOURCE_DIR}/docs/numerant.1)

install(TARGETS numerant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry, AppStream metadata and hicolor icons mean something only
# to freedesktop.org desktops; resources/share/ already has their layout.
if(UNIX AND NOT APPLE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/share/ DESTINATION ${CMAKE_INSTALL_DATADIR})
  install(FILES ${NUMERANT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
