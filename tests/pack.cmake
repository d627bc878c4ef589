# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Packs a build's release archive as the release does (CPack, with the
# build's CPackConfig.cmake) into DIR, and unpacks it there, so that the
# build's tests run on the archive as it ships.
#
#   cmake -DBUILD_DIR=<build> -DCONFIG=<config> -DDIR=<dir> -P pack.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/unpacked")
execute_process(
  COMMAND cpack --config "${BUILD_DIR}/CPackConfig.cmake" -C "${CONFIG}" -B "${DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB archives "${DIR}/console-pair-*.tar.gz" "${DIR}/console-pair-*.zip")
list(LENGTH archives count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack (status ${status}) made ${count} archives:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archives}"
                WORKING_DIRECTORY "${DIR}/unpacked" COMMAND_ERROR_IS_FATAL ANY)
