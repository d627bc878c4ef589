# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The one place CMake reads machines.tsv, the table of the machines we build
# for (its header says what each field is).
#
#   console_pair_machine(<triplet> <out-prefix>)
#
# sets <out-prefix>_DEB_ARCH, <out-prefix>_EMULATOR and <out-prefix>_FILE
# ("-" where the table has none), and stops configure if the table has no
# line for <triplet>.
function(console_pair_machine triplet prefix)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/machines.tsv")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" line REGEX "^${triplet}\t")
  if(NOT line)
    message(FATAL_ERROR "cmake/machines.tsv has no line for ${triplet}")
  endif()
  string(REPLACE "\t" ";" line "${line}")
  list(GET line 1 deb_arch)
  list(GET line 2 emulator)
  list(GET line 3 file)
  set(${prefix}_DEB_ARCH "${deb_arch}" PARENT_SCOPE)
  set(${prefix}_EMULATOR "${emulator}" PARENT_SCOPE)
  set(${prefix}_FILE "${file}" PARENT_SCOPE)
endfunction()
