# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The one place CMake reads machines.tsv, the table of the machines we build
# for (its header says what each field is).
#
#   console_pair_machine(<triplet> <out-prefix> [OPTIONAL])
#
# sets <out-prefix>_DEB_ARCH, <out-prefix>_COMPILER,
# <out-prefix>_COMPILER_PACKAGE, <out-prefix>_EMULATOR (the command) with
# <out-prefix>_EMULATOR_ARGS (a list of its arguments) and <out-prefix>_FILE
# ("-" where the table has none), and <out-prefix>_LISTED to TRUE. If the
# table has no line for <triplet>, it stops configure, or with OPTIONAL sets
# only <out-prefix>_LISTED, to FALSE.
function(console_pair_machine triplet prefix)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/machines.tsv")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" line REGEX "^${triplet}\t")
  cmake_parse_arguments(PARSE_ARGV 2 arg OPTIONAL "" "")
  set(${prefix}_LISTED FALSE PARENT_SCOPE)
  if(NOT line AND arg_OPTIONAL)
    return()
  elseif(NOT line)
    message(FATAL_ERROR "cmake/machines.tsv has no line for ${triplet}")
  endif()
  set(${prefix}_LISTED TRUE PARENT_SCOPE)
  string(REPLACE "\t" ";" line "${line}")
  list(GET line 1 deb_arch)
  list(GET line 2 compiler)
  list(GET line 3 compiler_package)
  list(GET line 4 emulator)
  list(GET line 6 file)
  separate_arguments(emulator UNIX_COMMAND "${emulator}")
  list(POP_FRONT emulator command)
  set(${prefix}_DEB_ARCH "${deb_arch}" PARENT_SCOPE)
  set(${prefix}_COMPILER "${compiler}" PARENT_SCOPE)
  set(${prefix}_COMPILER_PACKAGE "${compiler_package}" PARENT_SCOPE)
  set(${prefix}_EMULATOR "${command}" PARENT_SCOPE)
  set(${prefix}_EMULATOR_ARGS "${emulator}" PARENT_SCOPE)
  set(${prefix}_FILE "${file}" PARENT_SCOPE)
endfunction()
