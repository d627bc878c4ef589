# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Each program's summary is the NAME line of its man page: summary_<program>
# holds it, and program_table lists the programs with theirs, for the README
# of a release archive.
set(program_table "")
foreach(program IN LISTS programs)
  file(STRINGS ${program}/${program}.1 name_line REGEX "^${program} \\\\- ")
  if(NOT name_line)
    message(FATAL_ERROR "${program}/${program}.1 has no NAME line \"${program} \\- summary\"")
  endif()
  string(REGEX REPLACE "^${program} \\\\- " "" summary_${program} "${name_line}")
  string(LENGTH "${program}" length)
  math(EXPR padding "20 - ${length}")
  string(REPEAT " " ${padding} spaces)
  string(APPEND program_table "\n    ${program}${spaces}${summary_${program}}")
endforeach()
string(APPEND program_table "\n")
