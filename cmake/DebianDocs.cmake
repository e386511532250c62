# The manual page and the documents Debian expects of every package: the
# changelog and the license in the machine-readable copyright format, with
# text files compressed as Debian's policy says (gzip -9, no name or time).
find_program(NUMERANT_GZIP gzip REQUIRED)
set(numerant_docs ${PROJECT_BINARY_DIR}/docs)

# The copyright file is made from LICENSE, so that the two cannot differ.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no copyright line followed by the license text")
endif()
set(holders "${CMAKE_MATCH_1}")
# Continuation lines begin with a space; an empty line is written " .".
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_text "${license_text}")
file(CONFIGURE OUTPUT ${numerant_docs}/copyright @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Numerant

Files: *
Copyright: @holders@
License: Expat
 @license_text@
]])

set(compressed "")
foreach(source IN ITEMS docs/numerant.1 resources/debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${numerant_docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${numerant_docs}/${name}
    COMMAND ${NUMERANT_GZIP} -9nf ${numerant_docs}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND compressed ${numerant_docs}/${name}.gz)
endforeach()
add_custom_target(numerant_docs ALL DEPENDS ${compressed})

install(FILES ${numerant_docs}/numerant.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian names the folder after the package, whatever the project's name.
install(FILES ${numerant_docs}/changelog.gz ${numerant_docs}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/numerant)
