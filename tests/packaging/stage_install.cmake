# Installs the build into a fresh staging prefix, so that nothing left from
# an earlier install can pass for part of this one.
# Usage: cmake -DBUILD_DIR=... -DSTAGE=... -P stage_install.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
