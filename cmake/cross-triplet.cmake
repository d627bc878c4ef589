# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The console_pair authors
# What the cross toolchain files share: Debian's cross compiler for the GNU
# triplet CONSOLE_PAIR_TRIPLET, and the target's own headers and libraries
# from under /usr/<triplet>.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_PAIR_TRIPLET)

string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${CONSOLE_PAIR_TRIPLET}")
set(CMAKE_CXX_COMPILER ${CONSOLE_PAIR_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CONSOLE_PAIR_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
