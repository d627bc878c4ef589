# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Release archives: a .tar.gz for Linux, a .zip for Windows (CPack's
# `archive_generator`), named and with one top folder named
# <package>-<version>-<target> (`archive_name`), holding the install
# components console_pair and console_pair_archive
# (cmake/install-rules.cmake). CPack strips the programs; what else makes
# the bytes depend on nothing but the sources and SOURCE_DATE_EPOCH is in
# package-config.cmake and make-package.cmake.
#
# The target names an archive only where machines.tsv has its line: a build
# for a machine the table does not list (cmake/compiler-family.cmake) makes
# no archive, so that none is named after a spelling of a machine that no
# release uses.
if(NOT machine_LISTED)
  message(STATUS "No release archive (cpack): cmake/machines.tsv has no line for "
                 "${CONSOLE_PAIR_TARGET}, the machine it would be named after")
  return()
endif()
set(CPACK_PACKAGE_NAME ${CONSOLE_PAIR_PACKAGE})
set(CPACK_PACKAGE_FILE_NAME "${archive_name}")
set(CPACK_GENERATOR ${archive_generator})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR}" console_pair console_pair /
                                 "${PROJECT_BINARY_DIR}" console_pair console_pair_archive /)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package-config.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make-package.cmake")
set(CPACK_CONSOLE_PAIR_RELEASE_EPOCH "${CONSOLE_PAIR_RELEASE_EPOCH}")
# The source archive is packaging/release's; CPack's would take the tree as
# it lies, build folders and all.
set(CPACK_SOURCE_GENERATOR "")

include(CPack)
