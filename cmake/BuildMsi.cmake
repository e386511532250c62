# Builds the Windows Installer package with wixl (cmake -P, from
# WindowsPackages.cmake and from the package's test, which builds another
# version from the same sources):
#   cmake -DWIXL=<wixl> -DMSIBUILD=<msibuild> -DFAKETIME=<faketime>
#         -DWXS=<numerant.wxs> -DSTAGE=<folder of the shipped files> -DICON=<numerant.ico>
#         -DVERSION=<x.y.z> -DMANUFACTURER=<name> -DUPGRADE_CODE=<GUID>
#         -DSOURCE_DATE_EPOCH=<seconds> -DWORK_DIR=<scratch folder> -DOUTPUT=<.msi>
#         -P BuildMsi.cmake
#
# Two builds of the same sources give the same bytes. wixl draws a random
# package code and dates the package by the clock, and takes neither from its
# source nor from SOURCE_DATE_EPOCH: the package code is derived here from
# everything the package holds, and both tools run with the clock stopped at
# SOURCE_DATE_EPOCH (faketime), in UTC.
foreach(variable WIXL MSIBUILD FAKETIME WXS STAGE ICON VERSION MANUFACTURER UPGRADE_CODE
                 SOURCE_DATE_EPOCH WORK_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "BuildMsi.cmake needs -D${variable}=...")
  endif()
endforeach()

# wixl reads the files that the source names from the folder it runs in, by
# relative names only. The cabinet keeps each file's time: the source date.
set(shipped ${STAGE}/numerant.exe ${STAGE}/README.txt ${STAGE}/LICENSE.txt)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${shipped} ${ICON} DESTINATION ${WORK_DIR})
file(GLOB inputs ${WORK_DIR}/*)
list(SORT inputs)
execute_process(COMMAND touch --date=@${SOURCE_DATE_EPOCH} ${inputs} COMMAND_ERROR_IS_FATAL ANY)

# One product code for each version, one package code for each package that
# differs in anything: both named from the product's upgrade code.
set(everything "${VERSION}\n${MANUFACTURER}\n")
foreach(input ${WXS} ${inputs})
  file(SHA256 ${input} hash)
  string(APPEND everything "${hash}\n")
endforeach()
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${everything}" TYPE SHA1 UPPER)

set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
string(TIMESTAMP source_date "%Y-%m-%d %H:%M:%S" UTC)
set(at_source_date ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "@${source_date}")

set(built ${WORK_DIR}/package.msi)
execute_process(
  COMMAND ${at_source_date} ${WIXL} --arch x64 -D Version=${VERSION} -D Manufacturer=${MANUFACTURER}
          -D UpgradeCode=${UPGRADE_CODE} -D ProductCode=${product_code} -o ${built} ${WXS}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE failed
  ERROR_VARIABLE messages)
# wixl 0.101 reports every build with this line, whatever the source.
string(REGEX REPLACE "[^\n]*builder\\.vala:[0-9]+: unimplemented\n?" "" messages "${messages}")
string(STRIP "${messages}" messages)
if(messages)
  message("${messages}")
endif()
if(failed)
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
execute_process(
  COMMAND ${at_source_date} ${MSIBUILD} ${built}
          -s "Numerant ${VERSION}" ${MANUFACTURER} "x64;1033" "{${package_code}}"
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${built} ${OUTPUT})
