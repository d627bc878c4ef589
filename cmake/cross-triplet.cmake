# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# What the cross toolchain files share: the line of the GNU triplet
# CONSOLE_PAIR_TRIPLET in machines.tsv (machine_*), Debian's cross compiler
# it names, and the target's own headers and libraries from under
# /usr/<triplet>.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_PAIR_TRIPLET)

include(${CMAKE_CURRENT_LIST_DIR}/tables.cmake)
console_pair_machine(${CONSOLE_PAIR_TRIPLET} machine)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${CONSOLE_PAIR_TRIPLET}")
set(CMAKE_CXX_COMPILER ${machine_COMPILER})

set(CMAKE_FIND_ROOT_PATH /usr/${CONSOLE_PAIR_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
