# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Run by cpack once it has written a package (CPACK_POST_BUILD_SCRIPTS), to
# give it one set of bytes whatever the file system's order: CPack has
# already stripped the programs and taken modes from the install rules and
# every time from SOURCE_DATE_EPOCH (cmake/package-config.cmake).
#   .tar.gz: packed again from CPack's staging tree (packaging/tarball: GNU
#            tar, members sorted by name and owned by 0:0, through gzip -n);
#   .zip:    strip-nondeterminism puts the members in order.
# If this fails, the package goes too, so that cpack copies nothing out
# under the package's name.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${CPACK_PACKAGE_FILES})
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${status}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    run(${CMAKE_CURRENT_LIST_DIR}/../packaging/tarball "${package}"
        "${CPACK_TEMPORARY_DIRECTORY}/.." "${CPACK_PACKAGE_FILE_NAME}")
  elseif(package MATCHES "\\.zip$")
    run(strip-nondeterminism --type zip --timestamp $ENV{SOURCE_DATE_EPOCH} "${package}")
  else()
    file(REMOVE ${CPACK_PACKAGE_FILES})
    message(FATAL_ERROR "make-package.cmake has no rule for ${package}")
  endif()
endforeach()
