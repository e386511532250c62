# Included by cpack before it packs; sets what the packing tools read from
# the environment.
#
# Unless SOURCE_DATE_EPOCH is already set, it sets it to the time of the
# source tree's last commit, which cpack then gives every file and archive in
# the package: two packs of one commit are byte for byte the same, whenever
# and wherever they are made.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)
numerant_source_date_epoch(numerant_source_date "${CPACK_NUMERANT_SOURCE_DIR}")
if(numerant_source_date)
  set(ENV{SOURCE_DATE_EPOCH} "${numerant_source_date}")
endif()

# A package cross-built for another architecture: dpkg-shlibdeps then names
# the packages of that architecture's libraries, not of the machine's own.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()
