# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# The one place CMake reads debian.tsv, the Debian release the project is
# built on and its GCC and LLVM generations (its header says each fact).
#
#   console_pair_debian(<fact> <out-var>)
#
# sets <out-var> to the fact's value, a list of its words, and stops
# configure if the table has no such fact.
function(console_pair_debian fact out)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/debian.tsv")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" line REGEX "^${fact}\t")
  if(NOT line)
    message(FATAL_ERROR "cmake/debian.tsv has no line for ${fact}")
  endif()
  string(REGEX REPLACE "^${fact}\t" "" line "${line}")
  separate_arguments(line UNIX_COMMAND "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
