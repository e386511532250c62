# The Windows downloads, made with every Windows build: a zip to unpack
# anywhere, and an installer (NSIS) that installs for the current user with a
# Start-menu shortcut and an entry in Apps & features.
set(numerant_package_name numerant-${PROJECT_VERSION}-win64)
set(numerant_stage ${PROJECT_BINARY_DIR}/windows-stage/${numerant_package_name})
set(NUMERANT_WINDOWS_SHIPPED_EXE ${numerant_stage}/numerant.exe)
set(NUMERANT_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${numerant_package_name}.zip)
set(NUMERANT_WINDOWS_INSTALLER ${PROJECT_BINARY_DIR}/${numerant_package_name}-setup.exe)
set(numerant_installer_script ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi)

find_program(NUMERANT_MAKENSIS makensis REQUIRED)

# What ships is stripped; the folder holds nothing else, so the zip and the
# installer carry exactly these three files.
add_custom_command(OUTPUT ${NUMERANT_WINDOWS_SHIPPED_EXE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${numerant_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${numerant_stage}
  COMMAND ${CMAKE_STRIP} -o ${NUMERANT_WINDOWS_SHIPPED_EXE} $<TARGET_FILE:numerant>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${numerant_stage}/README.md
  # A name with an extension, so that Windows opens it with a text editor.
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${numerant_stage}/LICENSE.txt
  DEPENDS numerant ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  VERBATIM)

add_custom_command(OUTPUT ${NUMERANT_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${NUMERANT_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${NUMERANT_WINDOWS_ZIP} --format=zip ${numerant_package_name}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/windows-stage
  DEPENDS ${NUMERANT_WINDOWS_SHIPPED_EXE}
  VERBATIM)

add_custom_command(OUTPUT ${NUMERANT_WINDOWS_INSTALLER}
  COMMAND ${NUMERANT_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${numerant_stage}
          -DOUTFILE=${NUMERANT_WINDOWS_INSTALLER} ${numerant_installer_script}
  DEPENDS ${NUMERANT_WINDOWS_SHIPPED_EXE} ${numerant_installer_script}
  VERBATIM)

add_custom_target(windows_packages ALL DEPENDS ${NUMERANT_WINDOWS_ZIP} ${NUMERANT_WINDOWS_INSTALLER})
