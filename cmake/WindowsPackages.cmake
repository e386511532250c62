# The Windows downloads, made with every Windows build: a zip to unpack
# anywhere, an installer (NSIS) that installs for the current user, or for
# all users with /AllUsers, with a Start-menu shortcut and an entry in Apps &
# features, and a Windows Installer package (.msi) that installs for all
# users, for computers that an administrator manages.
#
# All three are the same bytes in every build of one commit: every time in them,
# numerant.exe's PE header, the zip's members and the installer's files, is
# SOURCE_DATE_EPOCH, the last commit's time unless the packager set it
# (scripts/check-reproducible.sh checks). It is read when CMake configures,
# which scripts/package-windows.sh does on every run.
set(numerant_package_name numerant-${PROJECT_VERSION}-win64)
set(numerant_stage ${PROJECT_BINARY_DIR}/windows-stage/${numerant_package_name})
set(numerant_stage_stamp ${PROJECT_BINARY_DIR}/windows-stage/staged.stamp)
set(NUMERANT_WINDOWS_SHIPPED_EXE ${numerant_stage}/numerant.exe)
set(NUMERANT_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${numerant_package_name}.zip)
set(NUMERANT_WINDOWS_INSTALLER ${PROJECT_BINARY_DIR}/${numerant_package_name}-setup.exe)
set(NUMERANT_WINDOWS_MSI ${PROJECT_BINARY_DIR}/${numerant_package_name}.msi)
set(numerant_installer_script ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi)
set(numerant_msi_source ${PROJECT_SOURCE_DIR}/resources/windows/numerant.wxs)
set(NUMERANT_MSI_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/BuildMsi.cmake)
# The same for every version, so that Windows Installer knows each newer
# package as the same product, to be upgraded.
set(numerant_msi_upgrade_code 6B1D4C55-3E0C-4C5A-9E57-2F3B2D0A8C41)

find_program(NUMERANT_MAKENSIS makensis REQUIRED)
find_program(NUMERANT_ZIP zip REQUIRED)
find_program(NUMERANT_WIXL wixl REQUIRED)
find_program(NUMERANT_MSIBUILD msibuild REQUIRED)
find_program(NUMERANT_FAKETIME faketime REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)
numerant_source_date_epoch(numerant_source_date ${PROJECT_SOURCE_DIR})
if(NOT numerant_source_date)
  string(TIMESTAMP numerant_source_date "%s" UTC)
endif()
# Rewritten only when the date changes, which then links and packs again.
set(numerant_source_date_file ${PROJECT_BINARY_DIR}/windows-stage/source-date-epoch)
file(CONFIGURE OUTPUT ${numerant_source_date_file} CONTENT "${numerant_source_date}\n")
set(numerant_with_source_date ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${numerant_source_date})

# MinGW's ld and strip write SOURCE_DATE_EPOCH, when it is set, into the PE
# header instead of the time of the build.
set_property(TARGET numerant PROPERTY CXX_LINKER_LAUNCHER ${numerant_with_source_date})
set_property(TARGET numerant APPEND PROPERTY LINK_DEPENDS ${numerant_source_date_file})

# What ships is stripped; the folder holds nothing else, so the zip and the
# installer carry exactly these three files, each with the same mode and time
# whatever the umask and the clock. The files are older than what they are
# made from, so a stamp tells make that they are done.
set(numerant_stage_files ${numerant_stage}/LICENSE.txt ${numerant_stage}/README.md
    ${NUMERANT_WINDOWS_SHIPPED_EXE})
add_custom_command(OUTPUT ${numerant_stage_stamp}
  BYPRODUCTS ${numerant_stage_files}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${numerant_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${numerant_stage}
  COMMAND ${numerant_with_source_date} ${CMAKE_STRIP} -o ${NUMERANT_WINDOWS_SHIPPED_EXE} $<TARGET_FILE:numerant>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${numerant_stage}/README.md
  # A name with an extension, so that Windows opens it with a text editor.
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${numerant_stage}/LICENSE.txt
  COMMAND chmod 755 ${numerant_stage} ${NUMERANT_WINDOWS_SHIPPED_EXE}
  COMMAND chmod 644 ${numerant_stage}/LICENSE.txt ${numerant_stage}/README.md
  COMMAND touch --no-dereference --date=@${numerant_source_date} ${numerant_stage} ${numerant_stage_files}
  COMMAND ${CMAKE_COMMAND} -E touch ${numerant_stage_stamp}
  DEPENDS numerant ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${numerant_source_date_file}
  VERBATIM)

# Members named one by one, in a fixed order, without the extra fields that
# would carry the owner and the access and change times. A zip keeps local
# times; in UTC they are the same wherever it is made.
add_custom_command(OUTPUT ${NUMERANT_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${NUMERANT_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${NUMERANT_ZIP} -X -q ${NUMERANT_WINDOWS_ZIP}
          ${numerant_package_name} ${numerant_package_name}/LICENSE.txt
          ${numerant_package_name}/README.md ${numerant_package_name}/numerant.exe
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/windows-stage
  DEPENDS ${numerant_stage_stamp}
  VERBATIM)

# makensis stores each file's time, which the install gives the file.
add_custom_command(OUTPUT ${NUMERANT_WINDOWS_INSTALLER}
  COMMAND ${NUMERANT_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${NUMERANT_PUBLISHER}
          -DSTAGE=${numerant_stage}
          -DOUTFILE=${NUMERANT_WINDOWS_INSTALLER} ${numerant_installer_script}
  DEPENDS ${numerant_stage_stamp} ${numerant_installer_script}
  VERBATIM)

# The .msi of any version from these sources: the build makes this one, and
# the package's test one of a lower version to upgrade from, each adding
# -DVERSION, -DWORK_DIR, -DOUTPUT and -P ${NUMERANT_MSI_SCRIPT}.
set(NUMERANT_MSI_BUILD_COMMAND ${CMAKE_COMMAND}
  -DWIXL=${NUMERANT_WIXL} -DMSIBUILD=${NUMERANT_MSIBUILD} -DFAKETIME=${NUMERANT_FAKETIME}
  -DWXS=${numerant_msi_source} -DSTAGE=${numerant_stage}
  -DICON=${PROJECT_SOURCE_DIR}/resources/windows/numerant.ico
  -DMANUFACTURER=${NUMERANT_PUBLISHER} -DUPGRADE_CODE=${numerant_msi_upgrade_code}
  -DSOURCE_DATE_EPOCH=${numerant_source_date})
add_custom_command(OUTPUT ${NUMERANT_WINDOWS_MSI}
  COMMAND ${NUMERANT_MSI_BUILD_COMMAND} -DVERSION=${PROJECT_VERSION}
          -DWORK_DIR=${PROJECT_BINARY_DIR}/windows-stage/msi -DOUTPUT=${NUMERANT_WINDOWS_MSI}
          -P ${NUMERANT_MSI_SCRIPT}
  DEPENDS ${numerant_stage_stamp} ${numerant_msi_source} ${NUMERANT_MSI_SCRIPT}
          ${PROJECT_SOURCE_DIR}/resources/windows/numerant.ico
  VERBATIM)

add_custom_target(windows_packages ALL
  DEPENDS ${NUMERANT_WINDOWS_ZIP} ${NUMERANT_WINDOWS_INSTALLER} ${NUMERANT_WINDOWS_MSI})
