# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# Which command-line family the C++ compiler belongs to, so that each option
# goes only to compilers that take it: MSVC for cl and clang-cl, GNU for GCC,
# Clang and AppleClang; anything else gets no options of ours.
set(cxx_family "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(cxx_family MSVC)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  set(cxx_family GNU)
endif()

# The target the compiler builds for, as a GNU triplet where the compiler
# tells it (x86_64-linux-gnu, i686-w64-mingw32, ...): release archives are
# named after it, never after the machine that builds them.
if(cxx_family STREQUAL "GNU" AND NOT APPLE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE CONSOLE_PAIR_TARGET OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  # Clang names a vendor (x86_64-pc-linux-gnu) where GCC and Debian do not.
  string(REGEX REPLACE "^([^-]+)-(pc|unknown)-(linux-)" "\\1-\\3" CONSOLE_PAIR_TARGET
         "${CONSOLE_PAIR_TARGET}")
elseif(CMAKE_CXX_COMPILER_ARCHITECTURE_ID)
  string(TOLOWER "${CMAKE_CXX_COMPILER_ARCHITECTURE_ID}-${CMAKE_SYSTEM_NAME}" CONSOLE_PAIR_TARGET)
else()
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}-${CMAKE_SYSTEM_NAME}" CONSOLE_PAIR_TARGET)
endif()

# A build that names the triplet it is for (every preset that ships does)
# gets programs for that machine, or none: a compiler for another one stops
# configure, so no archive is ever named after a machine its programs are not for.
if(CONSOLE_PAIR_TRIPLET AND NOT CONSOLE_PAIR_TARGET STREQUAL CONSOLE_PAIR_TRIPLET)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} builds for ${CONSOLE_PAIR_TARGET}, but this build is "
                      "for ${CONSOLE_PAIR_TRIPLET} (CONSOLE_PAIR_TRIPLET)")
endif()

# The target's line in machines.tsv (machine_*, cmake/tables.cmake). A
# build that names its triplet needs one; any other build may be for a
# machine the table does not list (machine_LISTED is then false): a CPU we do
# not ship, or a compiler that names its vendor (Fedora's GCC,
# x86_64-redhat-linux).
if(CONSOLE_PAIR_TRIPLET)
  console_pair_machine(${CONSOLE_PAIR_TRIPLET} machine)
else()
  console_pair_machine(${CONSOLE_PAIR_TARGET} machine OPTIONAL)
endif()
