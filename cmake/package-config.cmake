# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Read by cpack before it installs and packs (CPACK_PROJECT_CONFIG_FILE).
# Every time in a package is SOURCE_DATE_EPOCH, and so is a Windows program's
# time stamp, which strip writes; without it, the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_CONSOLE_PAIR_RELEASE_EPOCH}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a whole number of seconds: $ENV{SOURCE_DATE_EPOCH}")
endif()
