# Installs the program where a Linux desktop finds it. Debian's packaging
# (debian/) installs this tree with debhelper, which compresses the manual
# page and adds the changelog and copyright files itself.
include(GNUInstallDirs)

# A release's notes are written once, in NEWS; the manual page's header and
# AppStream's list of releases are made from there, so that raising the
# version in project() and writing its notes is all a new release needs.
set(numerant_news ${PROJECT_SOURCE_DIR}/NEWS)
set(numerant_release_notes ${PROJECT_SOURCE_DIR}/scripts/lib/release-notes.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${numerant_news} ${numerant_release_notes})
function(numerant_release_notes variable)
  execute_process(COMMAND ${numerant_release_notes} ${numerant_news} ${ARGN}
    OUTPUT_VARIABLE notes OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not read ${numerant_news}")
  endif()
  set(${variable} "${notes}" PARENT_SCOPE)
endfunction()
numerant_release_notes(numerant_newest_release newest)
if(NOT numerant_newest_release STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in NEWS is ${numerant_newest_release}, not this version, "
    "${PROJECT_VERSION}: write its notes at the top of NEWS.")
endif()
numerant_release_notes(NUMERANT_RELEASE_DATE date ${PROJECT_VERSION})
numerant_release_notes(NUMERANT_APPSTREAM_RELEASES appstream)

# The manual page, which the Windows packages also carry as their users' text.
set(NUMERANT_MAN_PAGE ${PROJECT_BINARY_DIR}/share/man/numerant.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/numerant.1.in ${NUMERANT_MAN_PAGE} @ONLY)
set(numerant_metainfo_name org.example.Numerant.metainfo.xml)
set(numerant_metainfo ${PROJECT_BINARY_DIR}/share/metainfo/${numerant_metainfo_name})
configure_file(${PROJECT_SOURCE_DIR}/resources/share/metainfo/${numerant_metainfo_name}.in
  ${numerant_metainfo} @ONLY)

install(TARGETS numerant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry, AppStream metadata and hicolor icons mean something only
# to freedesktop.org desktops; resources/share/ already has their layout.
if(UNIX AND NOT APPLE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/share/ DESTINATION ${CMAKE_INSTALL_DATADIR}
    PATTERN *.in EXCLUDE)
  install(FILES ${numerant_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${NUMERANT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
