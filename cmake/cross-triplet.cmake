# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# What the cross toolchain files share: the line of the GNU triplet
# CONSOLE_PAIR_TRIPLET in machines.tsv (machine_*), and Debian's cross
# compiler it names, which finds the target's own headers and libraries
# itself. The project looks for programs only, those of this machine, so the
# toolchain sets no find root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_PAIR_TRIPLET)

include(${CMAKE_CURRENT_LIST_DIR}/tables.cmake)
console_pair_machine(${CONSOLE_PAIR_TRIPLET} machine)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${CONSOLE_PAIR_TRIPLET}")
set(CMAKE_CXX_COMPILER ${machine_COMPILER})
