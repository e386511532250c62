# The Windows downloads, made with every Windows build: a zip to unpack
# anywhere, an installer (NSIS) that installs for the current user, or for
# all users with /AllUsers, with a Start-menu shortcut and an entry in Apps &
# features, and a Windows Installer package (.msi) that installs for all
# users, for computers that an administrator manages.
#
# All three are the same bytes in every build of one commit: every time in them,
# numerant.exe's PE header, the zip's members, the installer's files and the
# .msi's (cmake/BuildMsi.cmake says how), is SOURCE_DATE_EPOCH, the last commit's time unless the packager set it
# (scripts/check-reproducible.sh checks). It is read when CMake configures,
# which scripts/package-windows.sh does on every run. With the caller's key
# (NUMERANT_AUTHENTICODE_*, below) they are signed, at that time too, and
# then the same bytes again unless a timestamp is asked for.
set(numerant_package_name numerant-${PROJECT_VERSION}-win64)
set(numerant_installer_script ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi)
set(numerant_msi_source ${PROJECT_SOURCE_DIR}/resources/windows/numerant.wxs)
set(NUMERANT_MSI_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/BuildMsi.cmake)
set(NUMERANT_AUTHENTICODE_SIGNER ${PROJECT_SOURCE_DIR}/scripts/lib/authenticode-sign.sh)
# The same for every version, so that Windows Installer knows each newer
# package as the same product, to be upgraded.
set(numerant_msi_upgrade_code 6B1D4C55-3E0C-4C5A-9E57-2F3B2D0A8C41)

# An optional part: numerant.exe alone builds without the packaging tools.
numerant_optional_part(NUMERANT_WINDOWS_PACKAGES
                       "Make the Windows zip, installer and .msi (zip, NSIS, wixl, msitools, faketime, groff)")
if(NOT NUMERANT_WINDOWS_PACKAGES STREQUAL "OFF")
  find_program(NUMERANT_MAKENSIS makensis)
  find_program(NUMERANT_ZIP zip)
  find_program(NUMERANT_WIXL wixl)
  find_program(NUMERANT_MSIBUILD msibuild)
  find_program(NUMERANT_FAKETIME faketime)
  find_program(NUMERANT_GROFF groff)
  numerant_settle_part(NUMERANT_WINDOWS_PACKAGES NUMERANT_MAKENSIS NUMERANT_ZIP NUMERANT_WIXL
                       NUMERANT_MSIBUILD NUMERANT_FAKETIME NUMERANT_GROFF)
endif()
if(NOT NUMERANT_WINDOWS_PACKAGES)
  return()
endif()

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

# The .msi of any version from these sources: the build makes its own, and
# the package's test one of a lower version to upgrade from, each adding
# -DSTAGE, -DVERSION, -DWORK_DIR, -DOUTPUT and -P ${NUMERANT_MSI_SCRIPT}.
set(numerant_msi_build_command ${CMAKE_COMMAND}
  -DWIXL=${NUMERANT_WIXL} -DMSIBUILD=${NUMERANT_MSIBUILD} -DFAKETIME=${NUMERANT_FAKETIME}
  -DWXS=${numerant_msi_source} -DICON=${PROJECT_SOURCE_DIR}/resources/windows/numerant.ico
  -DMANUFACTURER=${NUMERANT_PUBLISHER} -DUPGRADE_CODE=${numerant_msi_upgrade_code}
  -DSOURCE_DATE_EPOCH=${numerant_source_date})

# The installer of any version from these sources: the build makes its own,
# and the installer's test one of a lower version to install over, each
# adding -DVERSION, -DSTAGE, -DOUTFILE and the script last.
set(numerant_installer_build_command ${NUMERANT_MAKENSIS} -V2 -DPUBLISHER=${NUMERANT_PUBLISHER})

# The users' text beside the program is the manual page, as plain ASCII
# (no overstrike, no terminal escapes) with CR LF line ends, which every
# Notepad shows as it is; unhyphenated, so that words can be searched for.
# groff adds no date of its own: the footer's is the page's.
set(numerant_user_text_command bash -c
  "set -euo pipefail && \"$0\" -man -Tascii -P-c -P-b -P-u -rHY=0 \"$1\" | sed 's/$/\\r/' >\"$2\""
  ${NUMERANT_GROFF} ${NUMERANT_MAN_PAGE})

# numerant_windows_packages(FOLDER TARGET [ALL] [SIGNED] [ENV VAR=VALUE...] [DEPENDS FILE...])
# Stages the shipped files and makes the zip, the installer and the .msi in
# FOLDER through TARGET. SIGNED signs numerant.exe before it is packed, the
# uninstaller while the installer is made, the installer and the .msi, with
# authenticode-sign.sh in the build's environment and ENV; each signed file's
# unsigned build stays in FOLDER/windows-stage/unsigned. A change to a file
# in DEPENDS makes every step again.
function(numerant_windows_packages folder target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ALL;SIGNED" "" "ENV;DEPENDS")
  set(stage ${folder}/windows-stage/${numerant_package_name})
  set(stamp ${folder}/windows-stage/staged.stamp)
  set(unsigned ${folder}/windows-stage/unsigned)
  set(exe ${stage}/numerant.exe)
  set(zip ${folder}/${numerant_package_name}.zip)
  set(installer ${folder}/${numerant_package_name}-setup.exe)
  set(msi ${folder}/${numerant_package_name}.msi)
  set(with_environment ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${numerant_source_date} ${arg_ENV})
  set(sign ${with_environment} ${NUMERANT_AUTHENTICODE_SIGNER})
  # Each signed file is made under its unsigned name first and signed into
  # its own; unsigned, it is only moved there.
  if(arg_SIGNED)
    set(finish_exe COMMAND ${sign} ${unsigned}/numerant.exe ${exe})
    set(finish_installer COMMAND ${sign} ${unsigned}/setup.exe ${installer})
    set(finish_msi COMMAND ${sign} ${unsigned}/package.msi ${msi})
    set(nsis_signer -DSIGNER=${NUMERANT_AUTHENTICODE_SIGNER})
  else()
    set(finish_exe COMMAND ${CMAKE_COMMAND} -E rename ${unsigned}/numerant.exe ${exe})
    set(finish_installer COMMAND ${CMAKE_COMMAND} -E rename ${unsigned}/setup.exe ${installer})
    set(finish_msi COMMAND ${CMAKE_COMMAND} -E rename ${unsigned}/package.msi ${msi})
    set(nsis_signer "")
  endif()

  # What ships is stripped; the folder holds nothing else, so the zip and the
  # installer carry exactly these three files, each with the same mode and
  # time whatever the umask and the clock. The files are older than what
  # they are made from, so a stamp tells make that they are done.
  set(files ${stage}/LICENSE.txt ${stage}/README.txt ${exe})
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${files}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${unsigned}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage} ${unsigned}
    COMMAND ${numerant_with_source_date} ${CMAKE_STRIP} -o ${unsigned}/numerant.exe $<TARGET_FILE:numerant>
    ${finish_exe}
    COMMAND ${numerant_user_text_command} ${stage}/README.txt
    # A name with an extension, so that Windows opens it with a text editor.
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt
    COMMAND chmod 755 ${stage} ${exe}
    COMMAND chmod 644 ${stage}/LICENSE.txt ${stage}/README.txt
    COMMAND touch --no-dereference --date=@${numerant_source_date} ${stage} ${files}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS numerant ${NUMERANT_MAN_PAGE} ${PROJECT_SOURCE_DIR}/LICENSE
            ${numerant_source_date_file} ${arg_DEPENDS}
    VERBATIM)

  # Members named one by one, in a fixed order, without the extra fields that
  # would carry the owner and the access and change times. A zip keeps local
  # times; in UTC they are the same wherever it is made.
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${NUMERANT_ZIP} -X -q ${zip}
            ${numerant_package_name} ${numerant_package_name}/LICENSE.txt
            ${numerant_package_name}/README.txt ${numerant_package_name}/numerant.exe
    WORKING_DIRECTORY ${folder}/windows-stage
    DEPENDS ${stamp}
    VERBATIM)

  # makensis stores each file's time, which the install gives the file. The
  # signer, given, signs the uninstaller before makensis packs it, so that
  # the uninstall.exe that the install writes is signed too.
  add_custom_command(OUTPUT ${installer}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${installer} ${unsigned}/setup.exe
    COMMAND ${with_environment} ${numerant_installer_build_command} -DVERSION=${PROJECT_VERSION}
            -DSTAGE=${stage} ${nsis_signer} -DOUTFILE=${unsigned}/setup.exe ${numerant_installer_script}
    ${finish_installer}
    DEPENDS ${stamp} ${numerant_installer_script} ${arg_DEPENDS}
    VERBATIM)

  add_custom_command(OUTPUT ${msi}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${msi}
    COMMAND ${numerant_msi_build_command} -DVERSION=${PROJECT_VERSION}
            -DSTAGE=${stage} -DWORK_DIR=${folder}/windows-stage/msi -DOUTPUT=${unsigned}/package.msi
            -P ${NUMERANT_MSI_SCRIPT}
    ${finish_msi}
    DEPENDS ${stamp} ${numerant_msi_source} ${NUMERANT_MSI_SCRIPT}
            ${PROJECT_SOURCE_DIR}/resources/windows/numerant.ico ${arg_DEPENDS}
    VERBATIM)

  if(arg_ALL)
    set(all ALL)
  endif()
  add_custom_target(${target} ${all} DEPENDS ${zip} ${installer} ${msi})
endfunction()

# The caller's key is read from the environment when CMake configures, which
# scripts/package-windows.sh does on every run: a build by itself signs as
# the last configure said. What that was, less the password, which stays in
# its file, goes into a file that every step depends on, so that another
# key, or signed after unsigned, makes the packages again.
set(numerant_signing "")
set(numerant_signing_environment "")
foreach(name PFX PASSWORD_FILE PKCS11_MODULE KEY CERT TIMESTAMP_URL)
  set(variable NUMERANT_AUTHENTICODE_${name})
  if(NOT "$ENV{${variable}}" STREQUAL "")
    list(APPEND numerant_signing_environment "${variable}=$ENV{${variable}}")
    string(APPEND numerant_signing "${variable}=$ENV{${variable}}\n")
  endif()
endforeach()
foreach(name PFX CERT)
  set(variable NUMERANT_AUTHENTICODE_${name})
  if(NOT "$ENV{${variable}}" STREQUAL "")
    if(NOT EXISTS "$ENV{${variable}}")
      message(FATAL_ERROR "${variable} names $ENV{${variable}}, which is not there")
    endif()
    file(SHA256 "$ENV{${variable}}" hash)
    string(APPEND numerant_signing "${variable} SHA-256 ${hash}\n")
  endif()
endforeach()
if(NOT "$ENV{NUMERANT_AUTHENTICODE_PFX}" STREQUAL ""
   AND "$ENV{NUMERANT_AUTHENTICODE_PASSWORD_FILE}" STREQUAL "")
  message(FATAL_ERROR "NUMERANT_AUTHENTICODE_PFX is set without NUMERANT_AUTHENTICODE_PASSWORD_FILE, "
    "the file that holds its password")
endif()
if(NOT "$ENV{NUMERANT_AUTHENTICODE_PFX}" STREQUAL ""
   OR NOT "$ENV{NUMERANT_AUTHENTICODE_PKCS11_MODULE}" STREQUAL "")
  find_program(NUMERANT_OSSLSIGNCODE osslsigncode REQUIRED)
  set(numerant_signed SIGNED)
  message(STATUS "The Windows packages: signed with Authenticode")
elseif(numerant_signing)
  message(FATAL_ERROR "The NUMERANT_AUTHENTICODE_ variables name no key: set "
    "NUMERANT_AUTHENTICODE_PFX or NUMERANT_AUTHENTICODE_PKCS11_MODULE")
else()
  set(numerant_signed "")
  set(numerant_signing "unsigned\n")
  message(STATUS "The Windows packages: unsigned")
endif()
set(numerant_signing_file ${PROJECT_BINARY_DIR}/windows-stage/signing)
# Packages of the key before, or of none, go at once: a build that then
# fails leaves none of them behind to be taken for this one's.
if(EXISTS ${numerant_signing_file})
  file(READ ${numerant_signing_file} numerant_signing_before)
  if(NOT numerant_signing_before STREQUAL numerant_signing)
    file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/windows-stage/${numerant_package_name}
      ${PROJECT_BINARY_DIR}/windows-stage/unsigned ${PROJECT_BINARY_DIR}/windows-stage/staged.stamp
      ${PROJECT_BINARY_DIR}/${numerant_package_name}.zip
      ${PROJECT_BINARY_DIR}/${numerant_package_name}-setup.exe
      ${PROJECT_BINARY_DIR}/${numerant_package_name}.msi)
  endif()
endif()
file(CONFIGURE OUTPUT ${numerant_signing_file} CONTENT "${numerant_signing}")

numerant_windows_packages(${PROJECT_BINARY_DIR} windows_packages ALL ${numerant_signed}
  ENV ${numerant_signing_environment} DEPENDS ${numerant_signing_file})
set(numerant_stage ${PROJECT_BINARY_DIR}/windows-stage/${numerant_package_name})
set(NUMERANT_WINDOWS_SHIPPED_EXE ${numerant_stage}/numerant.exe)
set(NUMERANT_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${numerant_package_name}.zip)
set(NUMERANT_WINDOWS_INSTALLER ${PROJECT_BINARY_DIR}/${numerant_package_name}-setup.exe)
set(NUMERANT_WINDOWS_MSI ${PROJECT_BINARY_DIR}/${numerant_package_name}.msi)
set(NUMERANT_MSI_BUILD_COMMAND ${numerant_msi_build_command} -DSTAGE=${numerant_stage})
set(NUMERANT_WINDOWS_STAGE ${numerant_stage})
set(NUMERANT_INSTALLER_SCRIPT ${numerant_installer_script})
set(NUMERANT_INSTALLER_BUILD_COMMAND ${numerant_installer_build_command})
