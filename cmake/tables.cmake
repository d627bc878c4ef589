# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The one place CMake reads the project's tables, cmake/<table>.tsv: lines of
# fields separated by tabs, the first the line's key (each table's header
# says the rest): machines.tsv, the machines we build for, and debian.tsv,
# the Debian releases.
#
#   console_pair_fields(<table> <key> <out-var> [OPTIONAL])
#
# sets <out-var> to the fields after the key of <key>'s line, a list. If the
# table has no line for <key>, it stops configure, or with OPTIONAL leaves
# <out-var> empty.
function(console_pair_fields table key out)
  set(file "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${table}.tsv")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(STRINGS "${file}" line REGEX "^${key}\t")
  if(NOT line AND NOT ARGN STREQUAL "OPTIONAL")
    message(FATAL_ERROR "cmake/${table}.tsv has no line for ${key}")
  endif()
  string(REGEX REPLACE "^${key}\t" "" line "${line}")
  string(REPLACE "\t" ";" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

#   console_pair_machine(<triplet> <out-prefix> [OPTIONAL])
#
# sets, from <triplet>'s line in machines.tsv, <out-prefix>_DEB_ARCH,
# <out-prefix>_COMPILER, <out-prefix>_COMPILER_PACKAGE, <out-prefix>_EMULATOR
# (the command and its arguments, separated by spaces),
# <out-prefix>_EMULATOR_PACKAGE and <out-prefix>_FILE ("-" where the table
# has none), and <out-prefix>_LISTED to true. If the table has no line for
# <triplet>, it stops configure, or with OPTIONAL sets <out-prefix>_LISTED
# to false and the others empty.
function(console_pair_machine triplet prefix)
  console_pair_fields(machines "${triplet}" fields ${ARGN})
  string(COMPARE NOTEQUAL "${fields}" "" listed)
  set(${prefix}_LISTED ${listed} PARENT_SCOPE)
  set(names DEB_ARCH COMPILER COMPILER_PACKAGE EMULATOR EMULATOR_PACKAGE FILE)
  foreach(name value IN ZIP_LISTS names fields)
    set(${prefix}_${name} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()
