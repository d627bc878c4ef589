# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Each program's summary is the NAME line of its man page: summary_<program>
# holds it, and program_table lists the programs with theirs, a line each,
# for the README of a release archive, each name padded to 20 columns.
set(program_table "")
string(REPEAT " " 20 column)
foreach(program IN LISTS programs)
  file(STRINGS ${program}/${program}.1 name_line REGEX "^${program} \\\\- ")
  if(NOT name_line)
    message(FATAL_ERROR "${program}/${program}.1 has no NAME line \"${program} \\- summary\"")
  endif()
  string(REGEX REPLACE "^${program} \\\\- " "" summary_${program} "${name_line}")
  # A name of more than 20 characters stops configure here.
  string(LENGTH "${program}" length)
  string(SUBSTRING "${column}" ${length} -1 spaces)
  string(APPEND program_table "    ${program}${spaces}${summary_${program}}\n")
endforeach()
