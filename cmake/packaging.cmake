# SPDX-License-Identifier: MIT
# Packages: a .tar.gz (TGZ) for Linux, a .zip for Windows. CPack installs into its staging tree and names the
# package; cmake/make-package.cmake, run before cpack copies the package out,
# then makes the package anew from that tree with the tools reproducible
# builds use, so that one commit and one SOURCE_DATE_EPOCH give the same
# bytes. CPack's own archives would carry the builder's owner names and the
# file system's order, times and modes.
set(CPACK_PACKAGE_NAME console-pair)
set(CPACK_PACKAGE_VENDOR console_pair)
set(CPACK_PACKAGE_CONTACT "console_pair maintainers <maintainers@console-pair.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make-package.cmake")
# The strip that knows the target's executable format.
set(CPACK_CONSOLE_PAIR_STRIP "${CMAKE_STRIP}")
# Without SOURCE_DATE_EPOCH, every time in a package is the release date's.
set(CPACK_CONSOLE_PAIR_RELEASE_EPOCH "${CONSOLE_PAIR_RELEASE_EPOCH}")

# The source package: what git tracks, not the builds nor git's own files.
# The patterns are regular expressions, written into CPackSourceConfig.cmake
# and read back, hence a backslash twice.
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\\\\\1" source_dir_regex "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "^${source_dir_regex}/build/" "^${source_dir_regex}/Testing/" "/\\\\.git(/|$)")

include(CPack)
